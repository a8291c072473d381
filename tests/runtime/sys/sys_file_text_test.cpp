/*
 * Tests the runtime's text file routines WriteFileText, ReadFileText and ReadFileTextAs against
 * the raw bytes on disk, using the fixture's WriteFile and ReadFile helpers to put bytes in place
 * or read them back. Table-driven cases cover round trips through given code pages and the
 * detection of a leading mark when the code page is 0. In the QEL_ANSI build the tables instead
 * check that code pages leave the bytes unchanged. ReadFileTextAs reports the code page it used
 * through its int reference argument. Further tests cover rewriting and appending, folder
 * creation, non-ASCII names, and the messages of failed opens, saves and reads, including POSIX
 * devices and an address-space limit.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "runtime/error.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "support/sys_fixture.h"
#include "runtime/sys/file_text.h"

using namespace runtime;

namespace {

using SysFileText = SysFolderTest;

// How the system code page decodes bytes that carry no mark.
Text SystemText(std::string_view bytes) {
  std::u16string text;
  // Code page 0 selects the system code page. This gives the expected text for the detection cases
  // whose bytes carry no mark.
  platform::DecodeCodePage(0, bytes, text);
  return TextFromUtf16(text);
}

// Returns the message of an EScriptError thrown by the action, or "no error" if nothing is thrown.
// Other exception types are not caught here.
Text MessageOf(void (*action)(const Text&), const Text& name) {
  try {
    action(name);
  } catch (const EScriptError& error) {
    return error.Message();
  }
  return T("no error");
}

// One case: the code page to write with, the text, the bytes expected on disk, the code page
// passed to the read, the code page the read should report, and the text expected back.
struct RoundTrip {
  const char* label;
  int writeCodePage;
  Text text;
  std::string bytes;
  int readCodePage;
  int usedCodePage;
  Text readBack;
};

#ifndef QEL_ANSI
// Read code page 0 detects the mark and reports 1200, 1201 or 65001. "low bytes" writes each
// unit's low byte and reads one character per byte, so the last unit comes back as "A". Reading
// with 1200 given explicitly keeps the mark as a leading U+FEFF.
const RoundTrip kRoundTrips[] = {
    {"utf-16le", 1200, u"a\u00e9\u20ac\U0001D11E", std::string("\xFF\xFE" "a\0\xE9\0\xAC\x20\x34\xD8\x1E\xDD", 12), 0, 1200,
     u"a\u00e9\u20ac\U0001D11E"},
    {"utf-16be", 1201, u"a\u00e9\u20ac\U0001D11E", std::string("\xFE\xFF\0a\0\xE9\x20\xAC\xD8\x34\xDD\x1E", 12), 0, 1201,
     u"a\u00e9\u20ac\U0001D11E"},
    {"utf-8", 65001, u"a\u00e9\u20ac\U0001D11E", "\xEF\xBB\xBF" "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 0, 65001,
     u"a\u00e9\u20ac\U0001D11E"},
    {"utf-8 without mark", 10056, u"a\u00e9\u20ac", "a\xC3\xA9\xE2\x82\xAC", 65001, 65001, u"a\u00e9\u20ac"},
    {"windows-1252", 1252, u"a\u00e9\u20ac", "a\xE9\x80", 1252, 1252, u"a\u00e9\u20ac"},
    {"windows-1252 unmapped", 1252, u"\u0416", "?", 1252, 1252, u"?"},
    {"gbk", 936, u"\u4e2d\u6587", "\xD6\xD0\xCE\xC4", 936, 936, u"\u4e2d\u6587"},
    {"low bytes", 0xFFFF, u"a\u00e9\u0141", "a\xE9\x41", -1, 0xFFFF, u"a\u00e9A"},
    {"-1 is 0xFFFF", -1, u"\u0141\u00ff", "\x41\xFF", 0xFFFF, 0xFFFF, u"A\u00ff"},
    {"a given code page keeps the mark", 1200, u"a", std::string("\xFF\xFE" "a\0", 4), 1200, 1200, u"\uFEFFa"},
};
#else
// Here text is bytes: every listed code page writes the text's bytes as they are, and a read
// reports 0 for code page 0 and reports other code pages as passed in.
const RoundTrip kRoundTrips[] = {
    {"utf-16le ignored", 1200, "a\xE9\x80", "a\xE9\x80", 0, 0, "a\xE9\x80"},
    {"utf-8 ignored", 65001, "a\xE9", "a\xE9", 65001, 65001, "a\xE9"},
    {"low bytes ignored", 0xFFFF, "\xFF\x01", "\xFF\x01", -1, -1, "\xFF\x01"},
    {"unknown code page ignored", 12345, "abc", "abc", 12345, 12345, "abc"},
};
#endif

TEST_F(SysFileText, RoundTripsInEveryCodePage) {
  for (const RoundTrip& c : kRoundTrips) {
    // Every case uses the same file. Each write is a rewrite (append false), so a case never sees
    // the bytes of the case before it.
    const Text name = Name(u"round.txt");
    WriteFileText(name, c.text, false, c.writeCodePage);
    EXPECT_EQ(ReadFile(u"round.txt"), c.bytes) << c.label;
    // The requested code page goes in and the code page actually used comes back in the same
    // variable, which is checked two lines below.
    int codePage = c.readCodePage;
    EXPECT_EQ(ReadFileTextAs(name, codePage), c.readBack) << c.label;
    EXPECT_EQ(codePage, c.usedCodePage) << c.label;
  }
}

TEST_F(SysFileText, SystemCodePageRoundTrip) {
  const Text text = TextFromUtf16(u"plain \u00e9");
  // Code page 0 on both the write and the read means the system code page both ways, and the text
  // is expected to come back unchanged.
  WriteFileText(Name(u"system.txt"), text, false, 0);
  EXPECT_EQ(ReadFileText(Name(u"system.txt"), 0), text);
}

// The bytes on disk, the expected text, and the code page that ReadFileTextAs should report when
// asked with 0.
struct Detection {
  std::string bytes;
  std::optional<Text> text;  // none: as the system code page decodes the bytes
  int codePage;
};

#ifndef QEL_ANSI
// The entries with std::nullopt (partial marks, single bytes, plain text and an empty file) report
// code page 0 and decode as the system code page.
const Detection kDetections[] = {
    // Files of two to four bytes are examined too: they can hold a mark.
    {"\xEF\xBB\xBF" "a", u"a", 65001},
    {std::string("\xFF\xFE" "a\0", 4), u"a", 1200},
    {std::string("\xFE\xFF\0a", 4), u"a", 1201},
    {"\xEF\xBB\xBF", u"", 65001},
    {"\xFF\xFE", u"", 1200},
    {"\xFE\xFF", u"", 1201},
    {"\xEF\xBB\xBF" "\xE2\x82\xAC x", u"\u20ac x", 65001},
    // A final odd byte of UTF-16 is dropped.
    {std::string("\xFF\xFE" "a\0b", 5), u"a", 1200},
    {"\xEF\xBB", std::nullopt, 0},
    {"\xFE", std::nullopt, 0},
    {"ab", std::nullopt, 0},
    {"abcde", std::nullopt, 0},
    {"", std::nullopt, 0},
};
#else
// In the QEL_ANSI build marks are not detected: the bytes, mark included, come back as text and
// the code page stays 0.
const Detection kDetections[] = {
    {"\xEF\xBB\xBF" "a", "\xEF\xBB\xBF" "a", 0},
    {std::string("\xFF\xFE" "a\0", 4), std::string("\xFF\xFE" "a\0", 4), 0},
    {"\xFE\xFF", "\xFE\xFF", 0},
};
#endif

TEST_F(SysFileText, MarksAreDetectedWhenTheCodePageIsZero) {
  for (const Detection& c : kDetections) {
    WriteFile(u"marked.txt", c.bytes);
    // When no text is given, the expected result is the system code page's decoding of the same
    // bytes.
    const Text expected = c.text ? *c.text : SystemText(c.bytes);
    int codePage = 0;
    EXPECT_EQ(ReadFileTextAs(Name(u"marked.txt"), codePage), expected) << c.bytes;
    EXPECT_EQ(codePage, c.codePage) << c.bytes;
  }
}

#ifndef QEL_ANSI
TEST_F(SysFileText, MinusOneGivesOneCharacterPerByte) {
  WriteFile(u"bytes.bin", std::string("\0\xFF\x80\xEF\xBB\xBF", 6));
  // Code page -1 maps each byte to the character of the same value, NUL included. The leading
  // bytes are not taken as a mark, so six bytes give six characters.
  EXPECT_EQ(ReadFileText(Name(u"bytes.bin"), -1), std::u16string(u"\0\u00ff\u0080\u00ef\u00bb\u00bf", 6));
}

TEST_F(SysFileText, UnknownCodePageRaisesAndLeavesTheFileAlone) {
  WriteFile(u"keep.txt", "keep");
  const Text name = Name(u"keep.txt");
  // Both the write and the read raise "Unknown code page 12345", and the next check shows the
  // failed write left "keep" in the file.
  EXPECT_EQ(MessageOf([](const Text& n) { WriteFileText(n, u"new", false, 12345); }, name), u"Unknown code page 12345");
  EXPECT_EQ(MessageOf([](const Text& n) { ReadFileText(n, 12345); }, name), u"Unknown code page 12345");
  EXPECT_EQ(ReadFile(u"keep.txt"), "keep");
}
#endif

TEST_F(SysFileText, RewritingCutsTheOldContents) {
  const Text name = Name(u"short.txt");
  // A rewrite with 10056 writes no mark, and the file then holds exactly "ab", with no tail of the
  // 24-byte first text.
  WriteFileText(name, T("a much longer first text"), false, 65001);
  WriteFileText(name, T("ab"), false, 10056);
  EXPECT_EQ(ReadFile(u"short.txt"), "ab");
}

TEST_F(SysFileText, AppendingAddsBytesWithoutAMark) {
  const Text name = Name(u"log.txt");
  // Only the first write, a rewrite with 1201, puts a mark in the file. The appended "c" adds just
  // its two bytes, so reading with detection gives back "abc".
  WriteFileText(name, T("ab"), false, 1201);
  WriteFileText(name, T("c"), true, 1201);
#ifndef QEL_ANSI
  EXPECT_EQ(ReadFile(u"log.txt"), std::string("\xFE\xFF\0a\0b\0c", 8));
  EXPECT_EQ(ReadFileText(name, 0), u"abc");
#else
  EXPECT_EQ(ReadFile(u"log.txt"), "abc");
#endif
}

TEST_F(SysFileText, AppendingToAMissingFileCreatesItsFoldersAndNoMark) {
  // Both separators occur in the name and neither folder exists yet. Two appends with 65001 give
  // "xy" with no mark, even though the first append creates the file.
  const Text name = Name(u"new/deeper\\log.txt");
  WriteFileText(name, T("x"), true, 65001);
  WriteFileText(name, T("y"), true, 65001);
  EXPECT_EQ(ReadFile(u"new\\deeper\\log.txt"), "xy");
}

TEST_F(SysFileText, NonAsciiFileNamesReachTheFileSystem) {
  // 10056 writes no mark, so the file's bytes are exactly "named", and reading them as 65001
  // returns the same text.
  WriteFileText(Name(u"caf\u00e9.txt"), T("named"), false, 10056);
  EXPECT_EQ(ReadFile(u"caf\u00e9.txt"), "named");
  EXPECT_EQ(ReadFileText(Name(u"caf\u00e9.txt"), 65001), T("named"));
}

TEST_F(SysFileText, OpenFailureNamesTheExpandedFile) {
  const std::u16string relative = u"qel-surely-missing-file.txt";
  // The message shows platform::FullPath of the relative name, not the name as given, followed by
  // platform::ErrorText for error code 2.
  const std::u16string expected = u"Open \"" + platform::FullPath(relative) + u"\" failed: " + platform::ErrorText(2);
  EXPECT_EQ(MessageOf([](const Text& n) { ReadFileText(n, 0); }, TextFromUtf16(relative)), TextFromUtf16(expected));
}

TEST_F(SysFileText, SaveFailureNamesTheFileAndTheSystemReason) {
  WriteFile(u"file", "x");
  ASSERT_TRUE(platform::FolderCreate(Path(u"folder")));
  // A folder, and a path that runs through a regular file, both fail to open for saving. Only the
  // prefix is fixed, and the test requires some system reason after it.
  for (const char16_t* blocked : {u"folder", u"file\\inside.txt"}) {
    const Text message = MessageOf([](const Text& n) { WriteFileText(n, T("lost"), false, 65001); }, Name(blocked));
    const Text prefix = TextFromUtf16(u"Save \"" + platform::FullPath(Path(blocked)) + u"\" failed: ");
    EXPECT_TRUE(message.starts_with(prefix)) << Utf8(Utf16FromText(message));
    EXPECT_GT(message.size(), prefix.size()) << Utf8(Utf16FromText(message));
  }
  // The failed saves, including the one aimed inside "file", leave that file's contents as they
  // were.
  EXPECT_EQ(ReadFile(u"file"), "x");
}

// Files whose size the system does not tell, devices, and failures after
// opening: each read whole, written without cutting, or named in the error.
#ifndef _WIN32
TEST_F(SysFileText, FilesWithoutATrueSizeAreReadToTheirEnd) {
  // This file's reported size does not match its contents. Finding "VmSize:", which comes further
  // into the file than "Name:", shows the read went on to the end.
  const Text status = ReadFileText(T("/proc/self/status"), 65001);
  EXPECT_NE(status.find(T("Name:")), Text::npos);
  EXPECT_NE(status.find(T("VmSize:")), Text::npos) << "read past the first piece of a file that says it is empty";
  // /dev/null reads as empty text, with no error.
  EXPECT_EQ(ReadFileText(T("/dev/null"), 0), T(""));
}

TEST_F(SysFileText, DevicesAreWrittenWithoutBeingCut) {
  // Both a rewrite and an append to the device succeed without throwing.
  EXPECT_NO_THROW(WriteFileText(T("/dev/null"), T("x"), false, 65001));
  EXPECT_NO_THROW(WriteFileText(T("/dev/null"), T("x"), true, 65001));
}

TEST_F(SysFileText, FailuresAfterOpeningNameTheFile) {
  // /dev/full opens but the write fails with ENOSPC. The message names the path as given, since it
  // is already absolute.
  const Text full = MessageOf([](const Text& n) { WriteFileText(n, T("x"), false, 65001); }, T("/dev/full"));
  EXPECT_EQ(full, T("Save \"/dev/full\" failed: ") + TextFromUtf16(platform::ErrorText(ENOSPC)));
  // /proc/self/mem opens, but the read fails with EIO, and the message uses the "Read" prefix
  // rather than "Open".
  const Text memory = MessageOf([](const Text& n) { ReadFileText(n, 0); }, T("/proc/self/mem"));
  EXPECT_EQ(memory, T("Read \"/proc/self/mem\" failed: ") + TextFromUtf16(platform::ErrorText(EIO)));
}

// An endless device read as text stops once it passes what any text could
// be made of, far below all the bytes a file may have: with room for that
// much only, it is too large, not out of memory. Sanitizers reserve more
// address space than the limit leaves.
#ifndef __SANITIZE_ADDRESS__
[[noreturn]] void ReadZeroesWithLittleRoom() {
  // 1536 << 20 bytes is 1.5 GiB of address space, set as both the soft and the hard limit for this
  // process.
  constexpr rlim_t kRoom = rlim_t(1536) << 20;
  const rlimit room{kRoom, kRoom};
  setrlimit(RLIMIT_AS, &room);
  const Text message = MessageOf([](const Text& n) { ReadFileText(n, 0); }, T("/dev/zero"));
  // The message goes to stderr, where EXPECT_EXIT matches it. Exit code 0 means the read ended in
  // an EScriptError that MessageOf caught.
  std::fputs(Utf8(Utf16FromText(message)).c_str(), stderr);
  std::exit(0);
}

TEST_F(SysFileText, AnEndlessDeviceReadAsTextStopsAtTheTextLimit) {
  // EXPECT_EXIT runs this in a child process, so the address-space limit does not affect the other
  // tests.
  EXPECT_EXIT(ReadZeroesWithLittleRoom(), testing::ExitedWithCode(0),
              "^Read \"/dev/zero\" failed: The file is too large to read$");
}
#endif
#endif

}  // namespace
