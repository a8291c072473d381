#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "support/file_size_limit.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/stream.h"
#include "toolkit/core/string_list.h"

using namespace toolkit;

namespace {

String TempName(const char* leaf) {
  return FromUtf8((std::filesystem::temp_directory_path() / leaf).string());
}

TEST(StreamTest, MemoryStreamRoundTripsAndGrows) {
  MemoryStream stream;
  const char first[] = "hello";
  const std::int32_t number = -42;
  stream.WriteBuffer(first, 5);
  stream.WriteBuffer(&number, sizeof number);
  EXPECT_EQ(stream.Size(), 9);
  stream.SetPosition(0);
  char readBack[5];
  std::int32_t numberBack = 0;
  stream.ReadBuffer(readBack, 5);
  stream.ReadBuffer(&numberBack, sizeof numberBack);
  EXPECT_EQ(std::memcmp(readBack, first, 5), 0);
  EXPECT_EQ(numberBack, -42);
  // Writing past the end fills the gap with zeros.
  stream.SetPosition(12);
  stream.WriteBuffer("!", 1);
  EXPECT_EQ(stream.Size(), 13);
  EXPECT_EQ(stream.Memory()[10], 0);
}

TEST(StreamTest, ShortReadsAreErrorsButPlainReadsAnswerTheCount) {
  MemoryStream stream;
  stream.WriteBuffer("abc", 3);
  stream.SetPosition(1);
  char buffer[8];
  EXPECT_EQ(stream.Read(buffer, 8), 2);
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  stream.SetPosition(1);
  try {
    stream.ReadBuffer(buffer, 3);
    FAIL();
  } catch (const ReadError& error) {
    EXPECT_STREQ(error.what(), "Stream read error");
  }
  EXPECT_THROW(stream.Seek(-5, SeekOrigin::Current), StreamError);
}

TEST(StreamTest, CopyFromWholeSourceOrAPart) {
  MemoryStream source;
  std::vector<std::uint8_t> bytes(100000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  source.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  MemoryStream whole;
  EXPECT_EQ(whole.CopyFrom(source, 0), 100000);
  EXPECT_EQ(std::memcmp(whole.Memory(), bytes.data(), bytes.size()), 0);
  source.SetPosition(10);
  MemoryStream part;
  part.CopyFrom(source, 5);
  EXPECT_EQ(part.Size(), 5);
  EXPECT_EQ(part.Memory()[0], bytes[10]);
  EXPECT_THROW(part.CopyFrom(source, 200000), ReadError);
}

TEST(StreamTest, AWindowReadsOnlyItsPartAndNeverWrites) {
  MemoryStream source;
  source.WriteBuffer("0123456789", 10);
  StreamWindow window(source, 3, 4);
  EXPECT_EQ(window.Size(), 4);
  char buffer[8] = {};
  EXPECT_EQ(window.Read(buffer, 8), 4);
  EXPECT_EQ(std::string(buffer, 4), "3456");
  EXPECT_EQ(window.Read(buffer, 1), 0);
  window.SetPosition(2);
  EXPECT_EQ(window.Read(buffer, 8), 2);
  EXPECT_EQ(std::string(buffer, 2), "56");
  EXPECT_THROW(window.ReadBuffer(buffer, 1), ReadError);
  EXPECT_THROW(window.WriteBuffer("x", 1), WriteError);
  EXPECT_THROW(window.Seek(-1, SeekOrigin::Begin), StreamError);
  // A window longer than its source still ends where the source does.
  StreamWindow beyond(source, 8, 100);
  EXPECT_EQ(beyond.Read(buffer, 8), 2);
}

TEST(StreamTest, FileStreamRoundTripAndSize) {
  const String name = TempName("toolkit_stream_test.bin");
  {
    FileStream file(name, FileMode::Create);
    file.WriteBuffer("0123456789", 10);
    file.SetSize(4);
    EXPECT_EQ(file.Size(), 4);
    file.Close();
  }
  MemoryStream copy;
  copy.LoadFromFile(name);
  EXPECT_EQ(copy.Size(), 4);
  EXPECT_EQ(std::memcmp(copy.Memory(), "0123", 4), 0);
  {
    FileStream file(name, FileMode::OpenReadWrite);
    file.Seek(0, SeekOrigin::End);
    file.WriteBuffer("xy", 2);
  }
  copy.LoadFromFile(name);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.Memory()), 6), "0123xy");
  std::filesystem::remove(std::filesystem::path(ToUtf8(name)));
}

// Buffered bytes meet a full device only when the file is closed: the save
// must fail rather than report success. Each saving path is tried.
TEST(StreamTest, AFailedCloseAfterWritingIsAWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
  const String full = u"/dev/full";
  FileStream file(full, FileMode::Create);
  file.WriteBuffer("abc", 3);
  EXPECT_THROW(file.Close(), WriteError);
  EXPECT_THROW(file.WriteBuffer("d", 1), WriteError);

  MemoryStream memory;
  memory.WriteBuffer("abc", 3);
  EXPECT_THROW(memory.SaveToFile(full), WriteError);
  StringList lines;
  lines.Add(u"abc");
  EXPECT_THROW(lines.SaveToFile(full), WriteError);
}

std::string FileBytes(const std::filesystem::path& path) {
  MemoryStream copy;
  copy.LoadFromFile(path.u16string());
  return std::string(reinterpret_cast<const char*>(copy.Memory()), static_cast<std::size_t>(copy.Size()));
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  FileStream file(path.u16string(), FileMode::Create);
  file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  file.Close();
}

// A created file is written beside its target and takes the target's place
// only when it is closed; one never closed leaves the old file and nothing
// else behind.
TEST(StreamTest, ACreatedFileReplacesItsTargetOnClose) {
  const std::filesystem::path folder(TempName("toolkit_stream_replace"));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path target = folder / "saved.txt";
  WriteBytes(target, "old");
  {
    FileStream file(target.u16string(), FileMode::Create);
    file.WriteBuffer("new", 3);
    EXPECT_EQ(FileBytes(target), "old");
  }
  EXPECT_EQ(FileBytes(target), "old");
  WriteBytes(target, "newer");
  EXPECT_EQ(FileBytes(target), "newer");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
  std::filesystem::remove_all(folder);
}

#ifndef _WIN32
// A limit on the size of files makes the write fail late, as a full disk
// would: the old file stays whole, whichever way the save goes.
TEST(StreamTest, ASaveThatFailsLateKeepsTheOldFile) {
  const std::filesystem::path folder(TempName("toolkit_stream_late"));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path target = folder / "saved.txt";
  WriteBytes(target, "old text");
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    const std::string big(100000, 'x');
    EXPECT_THROW(WriteBytes(target, big), WriteError);
    StringList lines;
    lines.Add(String(big.begin(), big.end()));
    EXPECT_THROW(lines.SaveToFile(target.u16string()), WriteError);
  }
  EXPECT_EQ(FileBytes(target), "old text");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
  std::filesystem::remove_all(folder);
}

// Beside a file whose name leaves no room for a temporary file's, the file
// is written over in place. A write that fails late (here past a limit on
// the size of files, as on a full disk) takes back what it added and leaves
// the old bytes whole; one that fits replaces them, longer or shorter.
TEST(StreamTest, AFileWrittenOverInPlaceKeepsItsOldBytesWhenTheWriteFails) {
  const std::filesystem::path folder(TempName("toolkit_stream_in_place"));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path target = folder / std::string(250, 'n');
  const std::string old = std::string(3000, 'o') + "end";
  WriteBytes(target, old);
  ASSERT_EQ(FileBytes(target), old);
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    for (const size_t size : {size_t{5000}, size_t{100000}}) {
      const std::string big(size, 'x');
      EXPECT_THROW(WriteBytes(target, big), WriteError) << size;
      StringList lines;
      lines.Add(String(big.begin(), big.end()));
      EXPECT_THROW(lines.SaveToFile(target.u16string()), WriteError) << size;
    }
  }
  EXPECT_EQ(FileBytes(target), old);
  for (const std::string& bytes : {std::string(5000, 'y'), std::string("short"), std::string()}) {
    WriteBytes(target, bytes);
    EXPECT_EQ(FileBytes(target), bytes);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no other file was made";
  std::filesystem::remove_all(folder);
}

// Saving through a link replaces the file it names and keeps the link; the
// new file has the old one's permissions.
TEST(StreamTest, ASaveThroughALinkKeepsTheLinkAndThePermissions) {
  namespace fs = std::filesystem;
  const fs::path folder(TempName("toolkit_stream_link"));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path target = folder / "real.txt", link = folder / "link.txt";
  WriteBytes(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
  fs::create_symlink(target, link);
  WriteBytes(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(FileBytes(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
  fs::remove_all(folder);
}
#endif

TEST(StreamTest, OpeningAMissingFileNamesIt) {
  const String name = TempName("toolkit_no_such_folder/none.bin");
  try {
    FileStream file(name, FileMode::OpenRead);
    FAIL();
  } catch (const FileStreamError& error) {
    EXPECT_EQ(error.Message(), u"Cannot open file \"" + name + u"\"");
  }
  EXPECT_THROW(FileStream(name, FileMode::Create), FileStreamError);
}

// A folder opens as no stream on any system (some C libraries open one and
// tell a size no read reaches).
TEST(StreamTest, AFolderIsNoFile) {
  const String folder = TempName("toolkit_stream_folder");
  std::filesystem::create_directories(std::filesystem::path(folder));
  EXPECT_THROW(FileStream(folder, FileMode::OpenRead), FileStreamError);
  MemoryStream memory;
  EXPECT_THROW(memory.LoadFromFile(folder), FileStreamError);
  std::filesystem::remove_all(std::filesystem::path(folder));
}

// A read-only view over someone else's bytes, as a transfer reader needs.
class ReadOnlyView : public CustomMemoryStream {
 public:
  ReadOnlyView(std::uint8_t* data, std::int64_t size) { SetPointer(data, size); }
  std::int64_t Write(const void*, std::int64_t) override { throw StreamError(u"read-only"); }
};

TEST(StreamTest, CustomMemoryStreamReadsABlockItDoesNotOwn) {
  std::uint8_t block[] = {1, 2, 3, 4};
  ReadOnlyView view(block, 4);
  view.Seek(-2, SeekOrigin::End);
  std::uint8_t two[2];
  view.ReadBuffer(two, 2);
  EXPECT_EQ(two[0], 3);
  EXPECT_EQ(two[1], 4);
  MemoryStream copy;
  view.SaveToStream(copy);
  EXPECT_EQ(copy.Size(), 4);
  EXPECT_THROW(view.WriteBuffer(two, 1), StreamError);
}

}  // namespace
