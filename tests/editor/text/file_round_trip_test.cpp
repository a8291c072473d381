#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "editor/text/text_buffer.h"
#include "editor/text/text_file_loader.h"
#include "tests/editor/text/memory_bytes.h"
#include "toolkit/core/exceptions.h"

namespace file_round_trip_test {

using namespace editor;
using toolkit::MemoryStream;
using toolkit::String;

namespace {

std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes;
  for (const char16_t c : text) {
    const char low = static_cast<char>(c & 0xFF);
    const char high = static_cast<char>(c >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";
// Past the detection sample: a bad byte here is met only while loading.
const std::string kFar(20000, 'a');

struct RoundTrip {
  std::string name;
  std::string bytes;
  int lines;  // how many the buffer holds once loaded
};

// Each line-break kind, each encoding with and without its mark, bad bytes
// early and late: every file must save back byte for byte.
std::vector<RoundTrip> RoundTrips() {
  std::vector<RoundTrip> cases;
  // A U+2028 inside a line (a string literal's) stays where it was.
  const struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    int lines;
  } texts[] = {
      {"CR LF", "one\r\nx = \"a\xE2\x80\xA8" "b\"\r\nthree", u"one\r\nx = \"a\x2028" u"b\"\r\nthree", 3},
      {"LF", "one\nx = \"a\xE2\x80\xA8" "b\"\n", u"one\nx = \"a\x2028" u"b\"\n", 3},
      {"CR", "one\rx = \"a\xE2\x80\xA8" "b\"\rthree", u"one\rx = \"a\x2028" u"b\"\rthree", 3},
      {"U+2028", "one\xE2\x80\xA8two\xE2\x80\xA8three", u"one\x2028two\x2028three", 3},
      {"no break", "caf\xC3\xA9 \xF0\x9F\x98\x80", u"caf\u00E9 \U0001F600", 1},
      // Each line keeps its own break.
      {"mixed", "one\r\ntwo\nthree\rfour\n\rfive", u"one\r\ntwo\nthree\rfour\n\rfive", 6},
      {"LF with a stray CR LF", "a\nb\r\nc\nd\n", u"a\nb\r\nc\nd\n", 5},
  };
  for (const auto& t : texts) {
    const std::string& utf8 = t.utf8;
    const std::string name = t.name;
    cases.push_back({"UTF-8 " + name, utf8, t.lines});
    cases.push_back({"UTF-8 mark " + name, kUtf8Mark + utf8, t.lines});
    cases.push_back({"UTF-16LE mark " + name, "\xFF\xFE" + Utf16(t.utf16, false), t.lines});
    cases.push_back({"UTF-16BE mark " + name, "\xFE\xFF" + Utf16(t.utf16, true), t.lines});
  }
  const std::vector<RoundTrip> more = {
      // 8-bit text, Latin-1 in code page 1252, bad bytes where 8-bit text is UTF-8.
      {"8-bit CR LF", "caf\xE9\r\nna\xEFve\r\n", 3},
      {"8-bit LF", "caf\xE9\nx", 2},
      {"8-bit CR", "caf\xE9\rx\r", 3},
      {"8-bit undefined in 1252", "\x81\x8D\x8F\x90\x9D", 1},
      // Bad UTF-8, early and late, with and without a mark.
      {"mark, stray Latin-1 byte", kUtf8Mark + "caf\xE9\r\n\xC3\xA9", 2},
      {"mark, encoded surrogate", kUtf8Mark + "a\xED\xA0\x80z", 1},
      {"mark, cut sequence at the end", kUtf8Mark + "\xC3\xA9\n\xE2\x82", 2},
      {"valid sample, bad byte later", "\xC3\xA9\n" + kFar + "\xE9\n", 3},
      {"mark, bad byte later", kUtf8Mark + kFar + "\xFF\xFE", 1},
      {"no mark, bad byte early", "\xE9\xC3\xA9", 1},
      // Marks of UTF-16 on an odd number of bytes: read as 8-bit text.
      {"UTF-16LE mark, odd length", std::string("\xFF\xFE" "a\0b", 5), 1},
      {"UTF-16BE mark, odd length", std::string("\xFE\xFF\0a\0", 5), 1},
      // UTF-16 without a mark is 8-bit text: its breaks' halves are breaks
      // of their own, and each must keep its one byte.
      {"UTF-16LE without a mark", Utf16(u"one\r\ntwo\r\n", false), 5},
      // Lone surrogates stay as they are in UTF-16.
      {"UTF-16LE lone surrogates", "\xFF\xFE" + Utf16(u"a\xD800z\xDC00", false), 1},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

// The bytes a file's load and save through the file routines give, with
// whatever between does to the lines.
std::string Resaved(const std::string& bytes, const std::function<void(TCodeEditStringList&)>& between) {
  MemoryStream in = StreamOf(bytes);
  TCodeEditStringList lines;
  TTextEncoding encoding = TTextEncoding::teUtf8;
  bool hasBom = false;
  LoadTextFromStream(lines, in, encoding, hasBom);
  between(lines);
  MemoryStream out;
  SaveTextToStream(lines, out, encoding, hasBom);
  return BytesOf(out);
}

void ExpectRoundTrips() {
  for (const RoundTrip& c : RoundTrips()) {
    SCOPED_TRACE(c.name);
    const std::string saved = Resaved(c.bytes, [&](TCodeEditStringList& lines) { EXPECT_EQ(lines.Count(), c.lines); });
    EXPECT_EQ(saved, c.bytes);
  }
}

TEST(FileRoundTrip, EveryFileSavesBackByteForByte) {
#ifdef _WIN32
  ExpectRoundTrips();
#else
  // 8-bit text through a UTF-8 system code page (the native default) and
  // through code page 1252.
  for (const char* codePage : {"65001", "1252"}) {
    SCOPED_TRACE(codePage);
    ::setenv("QEL_CODEPAGE", codePage, 1);
    ExpectRoundTrips();
  }
  ::unsetenv("QEL_CODEPAGE");
#endif
}

TEST(FileRoundTrip, AUtf8LineKeepsItsSeparatorAndItsBadByte) {
  MemoryStream in = StreamOf(kUtf8Mark + "x = \"a\xE2\x80\xA8" "b\xE9\";\nnext\n");
  TCodeEditStringList lines;
  TTextEncoding encoding = TTextEncoding::teAnsi;
  bool hasBom = false;
  LoadTextFromStream(lines, in, encoding, hasBom);
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.Get(0), u"x = \"a\x2028" u"b\xDCE9\";");
  EXPECT_EQ(lines.LineBreakKind(), LineBreakKind::Lf);
}

// A file's main break is the kind it has most; a new line ends with it and
// every loaded line keeps its own.
TEST(FileRoundTrip, NewLinesTakeTheMainBreak) {
  const struct {
    std::string bytes;
    LineBreakKind main;
    std::string saved;  // after a line "new" is inserted at index 1
  } cases[] = {
      {"a\nb\r\nc\nd", LineBreakKind::Lf, "a\nnew\nb\r\nc\nd"},
      {"a\r\nb\nc\r\nd", LineBreakKind::CrLf, "a\r\nnew\r\nb\nc\r\nd"},
      {"a\rb\rc\r\nd", LineBreakKind::Cr, "a\rnew\rb\rc\r\nd"},
      {"a\r\nb\nc", LineBreakKind::CrLf, "a\r\nnew\r\nb\nc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string saved = Resaved(c.bytes, [&](TCodeEditStringList& lines) {
      EXPECT_EQ(lines.LineBreakKind(), c.main);
      lines.Insert(1, u"new");
    });
    EXPECT_EQ(saved, c.saved);
    // Choosing a kind ends every line with it.
    EXPECT_EQ(Resaved(c.bytes, [](TCodeEditStringList& lines) { lines.SetLineBreakKind(LineBreakKind::Lf); }).find('\r'),
              std::string::npos);
  }
}

// The file routines the IDE loads and saves a document with.
TEST(FileRoundTrip, AFileSavedOverItselfKeepsItsBytes) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "qel_editor_round_trip.qel";
  const std::string bytes = kUtf8Mark + "one\nx = \"\xE2\x80\xA8\xE9\"\n";
  std::ofstream(path, std::ios::binary) << bytes;
  TCodeEditStringList lines;
  TTextEncoding encoding = TTextEncoding::teAnsi;
  bool hasBom = false;
  LoadTextFromFile(lines, path.u16string(), encoding, hasBom);
  SaveTextToFile(lines, path.u16string(), encoding, hasBom);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  in.close();
  std::filesystem::remove(path);
}

TEST(FileRoundTrip, ANewTextSavesWithCrLf) {
  TCodeEditStringList lines;
  lines.Add(u"a");
  lines.Add(u"b");
  MemoryStream out;
  SaveTextToStream(lines, out, TTextEncoding::teUtf8, false);
  EXPECT_EQ(BytesOf(out), "a\r\nb");
}

// What cannot come back unchanged is refused, and nothing is lost: a save
// leaves the old file, a load the old lines.
TEST(FileRoundTrip, WhatCannotComeBackIsReported) {
  TCodeEditStringList lines;
  // The line named is the buffer's: U+2028 ends lines only where no CR or
  // LF does.
  const struct {
    const char16_t* text;
    const char16_t* message;
  } halves[] = {
      {u"fine\r\nx = \"\x2028\" \xD83D", u"Line 2 holds half of a surrogate pair, which UTF-8 cannot store"},
      {u"a\x2028" u"b\x2028\xD83D", u"Line 3 holds half of a surrogate pair, which UTF-8 cannot store"},
      {u"fine\r\nhalf \xD83D pair", u"Line 2 holds half of a surrogate pair, which UTF-8 cannot store"},
  };
  MemoryStream out;
  for (const auto& half : halves) {
    lines.SetText(half.text);
    try {
      SaveTextToStream(lines, out, TTextEncoding::teUtf8, false);
      ADD_FAILURE() << "a lone surrogate was saved as UTF-8";
    } catch (const toolkit::ConvertError& error) {
      EXPECT_EQ(error.Message(), half.message);
    }
  }
  EXPECT_EQ(out.Size(), 0);
#ifndef _WIN32
  // A line separator that ends a line cannot become the code page's "?".
  for (const char* codePage : {"1252", "65001"}) {
    SCOPED_TRACE(codePage);
    ::setenv("QEL_CODEPAGE", codePage, 1);
    TCodeEditStringList separated;
    separated.SetText(u"a\x2028" u"b\x2028" u"c");
    separated.Insert(2, u"new");
    MemoryStream saved;
    if (std::string(codePage) == "1252") {
      try {
        SaveTextToStream(separated, saved, TTextEncoding::teAnsi, false);
        ADD_FAILURE() << "lines joined by the code page's default character";
      } catch (const toolkit::ConvertError& error) {
        EXPECT_EQ(error.Message(),
                  u"Line 1 ends with a line separator (U+2028), which the 8-bit code page cannot store");
      }
      EXPECT_EQ(saved.Size(), 0);
    } else {
      SaveTextToStream(separated, saved, TTextEncoding::teAnsi, false);
      EXPECT_EQ(BytesOf(saved), "a\xE2\x80\xA8" "b\xE2\x80\xA8new\xE2\x80\xA8" "c");
    }
  }
  // A broken double-byte pair would read as "?".
  ::setenv("QEL_CODEPAGE", "932", 1);
  MemoryStream in = StreamOf("ok \x82\x20");
  TTextEncoding encoding = TTextEncoding::teUtf8;
  bool hasBom = false;
  EXPECT_THROW(LoadTextFromStream(lines, in, encoding, hasBom), toolkit::ConvertError);
  ::unsetenv("QEL_CODEPAGE");
  EXPECT_EQ(lines.Get(1), u"half \xD83D pair");
#endif
}

}  // namespace

}  // namespace file_round_trip_test
