/*
 * Tests the editor's text encodings: guessing the encoding of a stream or file, writing text with
 * or without a byte-order mark, and reading it back. Detection reads a sample from the stream's
 * position and takes a mark as decisive. It calls the text UTF-8 only when the sample holds a
 * well-formed multibyte sequence and nothing invalid, and otherwise calls it ANSI. Bytes that are
 * not valid UTF-8 are read as U+DC00 plus the byte and written back as that byte. Outside Windows,
 * tests choose the ANSI code page through QEL_CODEPAGE.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/text/text_encoding.h"
#include "tests/editor/text/memory_bytes.h"
#include "toolkit/core/exceptions.h"

namespace encoding_test {

using namespace editor;
using toolkit::MemoryStream;
using toolkit::String;

namespace {

struct DetectionCase {
  const char* name;
  std::string bytes;
  TTextEncoding encoding;
  bool hasBom;
};

// 16384 bytes is the sample's length, as the cut-off cases show, so a sequence after it is never
// seen.
const std::string kAscii16k(16384, 'a');

// 16380 letters plus a 2-byte é plus a 3-byte sequence make 16385 bytes, so the sample ends after
// E2 82. The cut sequence is forgiven and the é decides UTF-8. With 16383 letters only E2 falls
// inside and no whole sequence does, so the text stays ANSI.
const DetectionCase kDetections[] = {
    {"empty", "", TTextEncoding::teAnsi, false},
    {"one byte", "a", TTextEncoding::teAnsi, false},
    {"one high byte", "\xE9", TTextEncoding::teAnsi, false},
    {"ASCII", "abc", TTextEncoding::teAnsi, false},
    {"UTF-8 without mark", "\xC3\xA9", TTextEncoding::teUtf8, false},
    {"UTF-8 mark alone", "\xEF\xBB\xBF", TTextEncoding::teUtf8, true},
    {"UTF-8 mark and text", "\xEF\xBB\xBFhi", TTextEncoding::teUtf8, true},
    {"four-byte sequence", "x\xF0\x9F\x98\x80y", TTextEncoding::teUtf8, false},
    {"UTF-16LE mark", std::string("\xFF\xFEh\0i\0", 6), TTextEncoding::teUtf16LE, true},
    {"UTF-16BE mark", std::string("\xFE\xFF\0h\0i", 6), TTextEncoding::teUtf16BE, true},
    {"UTF-16LE without mark", std::string("h\0i\0", 4), TTextEncoding::teAnsi, false},
    {"extra continuation", "\xC3\xA9\xA9", TTextEncoding::teAnsi, false},
    {"overlong", "\xE0\x80\x80", TTextEncoding::teAnsi, false},
    {"surrogate", "\xED\xA0\x80", TTextEncoding::teAnsi, false},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", TTextEncoding::teAnsi, false},
    {"C0 lead", "\xC0\xAF", TTextEncoding::teAnsi, false},
    {"F5 lead", "\xF5\x80\x80\x80", TTextEncoding::teAnsi, false},
    {"lead then ASCII", "\xC3" "a", TTextEncoding::teAnsi, false},
    // The whole sample is judged, not only up to the first sequence.
    {"valid then Latin-1", "\xC3\xA9 caf\xE9!", TTextEncoding::teAnsi, false},
    {"valid then stray continuation", "\xC3\xA9\x80", TTextEncoding::teAnsi, false},
    // A sequence cut off by the sample's end is not held against the text.
    {"cut at the sample's end", kAscii16k.substr(0, 16380) + "\xC3\xA9\xE2\x82\xAC", TTextEncoding::teUtf8, false},
    {"cut sequence alone", kAscii16k.substr(0, 16383) + "\xE2\x82\xAC", TTextEncoding::teAnsi, false},
    {"sequence past the sample", kAscii16k + "\xC3\xA9", TTextEncoding::teAnsi, false},
    {"file ending in a cut sequence", "\xC3\xA9\xE2\x82", TTextEncoding::teUtf8, false},
};

TEST(EncodingDetection, FixtureTable) {
  for (const DetectionCase& c : kDetections) {
    SCOPED_TRACE(c.name);
    MemoryStream stream = StreamOf(c.bytes);
    // Starts at the opposite of the expected value, so the check shows the function sets hasBom
    // either way.
    bool hasBom = !c.hasBom;
    EXPECT_EQ(DetectStreamEncoding(stream, hasBom), c.encoding);
    EXPECT_EQ(hasBom, c.hasBom);
    // Detection puts the position back where it found it.
    EXPECT_EQ(stream.Position(), 0);
  }
}

TEST(EncodingDetection, StartsAtTheStreamsPositionAndPutsItBack) {
  MemoryStream stream = StreamOf(std::string("abc\xFF\xFE" "d\0", 7));
  stream.SetPosition(3);
  bool hasBom = false;
  // From position 3 the stream starts with the UTF-16LE mark. From 5 only d and a zero byte
  // remain, and without a mark that is ANSI.
  EXPECT_EQ(DetectStreamEncoding(stream, hasBom), TTextEncoding::teUtf16LE);
  EXPECT_TRUE(hasBom);
  EXPECT_EQ(stream.Position(), 3);
  stream.SetPosition(5);
  EXPECT_EQ(DetectStreamEncoding(stream, hasBom), TTextEncoding::teAnsi);
  EXPECT_FALSE(hasBom);
  EXPECT_EQ(stream.Position(), 5);
}

struct SaveCase {
  const char* name;
  const char16_t* text;
  TTextEncoding encoding;
  bool withBom;
  std::string bytes;
};

// The kept-byte case writes U+DCE9 as the single byte E9. ANSI drops the mark even when one is
// asked for, and an empty text with a mark is just the mark.
const SaveCase kSaves[] = {
    {"UTF-16BE with mark", u"A", TTextEncoding::teUtf16BE, true, std::string("\xFE\xFF\0A", 4)},
    {"UTF-16BE", u"A\u20AC", TTextEncoding::teUtf16BE, false, std::string("\0A\x20\xAC", 4)},
    {"UTF-16LE with mark", u"A\u20AC", TTextEncoding::teUtf16LE, true, std::string("\xFF\xFE" "A\0\xAC\x20", 6)},
    {"UTF-8 with mark", u"\u00E9", TTextEncoding::teUtf8, true, "\xEF\xBB\xBF\xC3\xA9"},
    {"UTF-8", u"a\U0001F600", TTextEncoding::teUtf8, false, "a\xF0\x9F\x98\x80"},
    {"UTF-8 kept byte", u"a\xDCE9z", TTextEncoding::teUtf8, false, "a\xE9z"},
    {"ANSI never has a mark", u"abc", TTextEncoding::teAnsi, true, "abc"},
    {"empty", u"", TTextEncoding::teUtf8, false, ""},
    {"empty with mark", u"", TTextEncoding::teUtf16LE, true, "\xFF\xFE"},
};

TEST(EncodingSave, BytesWrittenTable) {
  for (const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.name);
    MemoryStream stream;
    WriteTextToStream(c.text, stream, c.encoding, c.withBom);
    EXPECT_EQ(BytesOf(stream), c.bytes);
  }
}

TEST(EncodingLoad, ReadsBackWhatWasSavedInEveryEncoding) {
  const String text = u"line \u00E9\u20AC\U0001F600\r\nnext\n";
  for (const TTextEncoding encoding :
       {TTextEncoding::teUtf8, TTextEncoding::teUtf16LE, TTextEncoding::teUtf16BE, TTextEncoding::teAnsi}) {
    for (const bool withBom : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(encoding) << " mark " << withBom);
      // ANSI gets plain ASCII text, since the other characters need not survive the system code
      // page.
      const String sample = encoding == TTextEncoding::teAnsi ? u"plain\r\ntext" : text;
      MemoryStream stream;
      WriteTextToStream(sample, stream, encoding, withBom);
      stream.SetPosition(0);
      EXPECT_EQ(ReadTextFromStream(stream, encoding), sample);
    }
  }
}

TEST(EncodingLoad, BadBytesAreKeptOrRefused) {
  MemoryStream utf8 = StreamOf("a\xFF" "b\xC3");
  // FF, and the C3 cut off at the end, become U+DCFF and U+DCC3.
  EXPECT_EQ(ReadTextFromStream(utf8, TTextEncoding::teUtf8), u"a\xDCFF" u"b\xDCC3");
  MemoryStream odd = StreamOf(std::string("\xFF\xFE" "a\0b", 5));
  // Five bytes of UTF-16 leave one odd byte, which is refused with ConvertError.
  EXPECT_THROW(ReadTextFromStream(odd, TTextEncoding::teUtf16LE), toolkit::ConvertError);
  // Only the mark of the encoding read is skipped.
  MemoryStream other = StreamOf("\xEF\xBB\xBFx");
  // Read as UTF-16BE, the UTF-8 mark and x are taken as the two units EFBB and BF78.
  EXPECT_EQ(ReadTextFromStream(other, TTextEncoding::teUtf16BE), u"\uEFBB\uBF78");
}

class EncodingFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder under the temp directory, named after the test, emptied before
    // it runs and removed after.
    folder = std::filesystem::temp_directory_path() /
             ("qel_editor_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  String PathOf(const char* name) const { return (folder / name).u16string(); }
  std::string Contents(const char* name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Put(const char* name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  std::filesystem::path folder;
};

TEST_F(EncodingFiles, AFileKeepsItsBytesThroughLoadAndSave) {
  const std::string original = "caf\xC3\xA9\r\nna\xC3\xAFve\n";
  Put("doc.qel", original);
  TTextEncoding encoding = TTextEncoding::teAnsi;
  bool hasBom = true;
  // hasBom starts true and the encoding starts as ANSI, so the read must set both from the file.
  const String text = ReadTextFromFile(PathOf("doc.qel"), encoding, hasBom);
  EXPECT_EQ(encoding, TTextEncoding::teUtf8);
  EXPECT_FALSE(hasBom);
  EXPECT_EQ(text, u"caf\u00E9\r\nna\u00EFve\n");
  WriteTextToFile(text, PathOf("doc.qel"), encoding, hasBom);
  // Writing with the detected encoding and mark gives back the original bytes, keeping both the
  // CRLF and the LF.
  EXPECT_EQ(Contents("doc.qel"), original);

  Put("wide.txt", std::string("\xFE\xFF\0h\0i", 6));
  EXPECT_EQ(DetectFileEncoding(PathOf("wide.txt"), hasBom), TTextEncoding::teUtf16BE);
  EXPECT_TRUE(hasBom);
  EXPECT_EQ(ReadTextFromFile(PathOf("wide.txt"), encoding, hasBom), u"hi");
}

TEST_F(EncodingFiles, SavingReplacesALongerFile) {
  Put("doc.txt", std::string(100, 'x'));
  // The 100-byte file is cut down to the 4 bytes written instead of being overwritten in place.
  WriteTextToFile(u"A", PathOf("doc.txt"), TTextEncoding::teUtf16BE, true);
  EXPECT_EQ(Contents("doc.txt"), std::string("\xFE\xFF\0A", 4));
}

TEST_F(EncodingFiles, AMissingFileIsTheStreamsError) {
  bool hasBom = false;
  EXPECT_THROW(DetectFileEncoding(PathOf("missing.qel"), hasBom), toolkit::FileStreamError);
  TTextEncoding encoding = TTextEncoding::teAnsi;
  EXPECT_THROW(ReadTextFromFile(PathOf("missing.qel"), encoding, hasBom), toolkit::FileStreamError);
  // A missing folder on save gives the same stream error as a missing file on read.
  EXPECT_THROW(WriteTextToFile(u"x", PathOf("no/such/folder/x.qel"), TTextEncoding::teUtf8, false),
               toolkit::FileStreamError);
}

#ifndef _WIN32
// The text meets the full device only when the file is closed.
TEST_F(EncodingFiles, ASaveToAFullDeviceFails) {
  EXPECT_THROW(WriteTextToFile(u"x", u"/dev/full", TTextEncoding::teUtf8, false), toolkit::WriteError);
}

// Natively the system code page can be chosen for the process.
class SystemCodePage : public EncodingFiles {
 protected:
  void TearDown() override {
    ::unsetenv("QEL_CODEPAGE");
    EncodingFiles::TearDown();
  }
};

TEST_F(SystemCodePage, AnsiTextGoesThroughTheSystemCodePage) {
  ::setenv("QEL_CODEPAGE", "1252", 1);
  MemoryStream stream;
  WriteTextToStream(u"caf\u00E9 \u4E2D", stream, TTextEncoding::teAnsi, true);
  // Code page 1252 holds é as E9. The last character has no byte in that page and becomes a
  // question mark, which reads back as such. The mark asked for is not written.
  EXPECT_EQ(BytesOf(stream), "caf\xE9 ?");
  stream.SetPosition(0);
  EXPECT_EQ(ReadTextFromStream(stream, TTextEncoding::teAnsi), u"caf\u00E9 ?");
}

TEST_F(SystemCodePage, AFailedConversionLeavesTheFileAlone) {
  Put("keep.txt", "old text");
  ::setenv("QEL_CODEPAGE", "99999", 1);
  // A code page the conversion cannot use throws ConvertError before the file is touched, so the
  // old text stays. Reading detects ANSI for this ASCII text and fails the same way.
  EXPECT_THROW(WriteTextToFile(u"new", PathOf("keep.txt"), TTextEncoding::teAnsi, false), toolkit::ConvertError);
  EXPECT_EQ(Contents("keep.txt"), "old text");
  bool hasBom = false;
  TTextEncoding encoding = TTextEncoding::teUtf8;
  EXPECT_THROW(ReadTextFromFile(PathOf("keep.txt"), encoding, hasBom), toolkit::ConvertError);
}
#endif

}  // namespace

}  // namespace encoding_test
