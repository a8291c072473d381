/*
 * Checks that UTF-8 loading, which cuts lines while it decodes, gives the same lines and break
 * kind as decoding the whole text first and cutting afterwards. DecodedThenCut and
 * CutWhileDecoding build the two sides in a TCodeEditStringList, and LinesOf reduces a list to
 * what is compared. PiecesOf feeds a cutter a few bytes per read, as a file read in pieces, and
 * Collect records each cut line, its end and the break counts. The stream tests then load whole
 * texts through LoadTextFromStream. They check the reported encoding and byte order mark, and that
 * a failed read or missing file leaves the list as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/text/text_buffer.h"
#include "editor/text/text_file_loader.h"
#include "editor/text/utf8_line_cutter.h"
#include "failing_stream.h"
#include "platform/codepage.h"
#include "tests/editor/text/memory_bytes.h"

namespace text_loading_test {

using namespace editor;
using toolkit::MemoryStream;
using toolkit::String;

namespace {

// A list's lines and break kind, compared as a whole by the defaulted equality.
struct Loaded {
  std::vector<String> lines;
  LineBreakKind kind;
  friend bool operator==(const Loaded&, const Loaded&) = default;
};

Loaded LinesOf(const TCodeEditStringList& list) {
  Loaded loaded{{}, list.LineBreakKind()};
  for (int i = 0; i < list.Count(); ++i) loaded.lines.emplace_back(list.LineView(i));
  return loaded;
}

// What decoding the whole text and then cutting it gives.
Loaded DecodedThenCut(const std::string& bytes) {
  TCodeEditStringList list;
  list.SetText(platform::DecodeUtf8KeepingBytes(bytes));
  return LinesOf(list);
}

// The list starts with a line so the comparison also shows that SetUtf8Text replaces what was
// there.
Loaded CutWhileDecoding(const std::string& bytes) {
  TCodeEditStringList list;
  list.Add(u"an old line");
  list.SetUtf8Text(bytes);
  return LinesOf(list);
}

// 40 bytes, longer than any piece size used with PiecesOf, so a long line always spans several
// reads.
const std::string kLong(40, 'x');

TEST(Utf8Loading, CutsAndDecodesAsDecodingTheWholeTextWould) {
  // Each case puts a break, separator bytes, or a broken or cut multibyte sequence where the
  // cutter must decide whether a line ends.
  const std::string cases[] = {
      "",
      "a",
      "\n",
      "\r\n\r\n",
      "one\ntwo\n",
      "one\r\ntwo\r\nthree",
      "lf then cr\n\rnext",
      "cr\rcr\r",
      "sep\xE2\x80\xA8next",
      "sep cr lf\xE2\x80\xA8\r\nnext",
      "sep at end\xE2\x80\xA8",
      "other E2 characters \xE2\x82\xAC and \xE2\x80\x94 stay",
      "E2 cut by the end \xE2\x80",
      "E2 cut by a break \xE2\x80\nnext",
      "E2 before a separator \xE2\xE2\x80\xA8x",
      "bad lead \xFF and stray \x80 bytes\n\xC3",
      "caf\xC3\xA9\r\n\xF0\x9F\x98\x80 four bytes",
      kLong + "\n" + kLong + "\r\n" + kLong + "\xC3\xA9" + kLong + "\xE2\x80\xA8" + kLong,
      kLong + "\xE2" + kLong + "\xE2\x80\xA8",
  };
  for (const std::string& bytes : cases) EXPECT_EQ(CutWhileDecoding(bytes), DecodedThenCut(bytes)) << bytes;
}

TEST(Utf8Loading, RandomTextsOfBreaksAndSequences) {
  const std::string pieces[] = {"a", "bc", "\r", "\n", "\xE2", "\x80", "\xA8", "\xC3", "\xA9", "\xF0\x9F", "\xFF",
                                kLong.substr(0, 15)};
  // A fixed seed makes the 3000 rounds the same on every run, so a failing round number can be
  // replayed.
  std::mt19937 random(28);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    // Up to 39 pieces per text; lone lead and continuation bytes meet in any order, giving whole,
    // cut and broken sequences.
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
    ASSERT_EQ(CutWhileDecoding(bytes), DecodedThenCut(bytes)) << "round " << round;
  }
}

// Hands out a text at most size bytes at a time, as a file read in pieces.
class PiecesOf : public BytePieces {
 public:
  PiecesOf(std::string_view bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  std::size_t Read(char* into, std::size_t room) override {
    // A read gives no more than the caller's room, the piece size or what is left, and returns 0
    // once the text is used up. With room 10 and piece 3, each read gives 3 bytes until fewer
    // remain.
    const std::size_t n = std::min({room, size_, bytes_.size()});
    bytes_.copy(into, n);
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t size_;
};

struct CutResult {
  std::vector<std::string> lines;
  std::vector<LineEnd> ends;
  std::size_t crLf, lf, cr, separator;
  friend bool operator==(const CutResult&, const CutResult&) = default;
};

// Runs a cutter with a callback that stores each line and its end, ignoring the flag argument,
// then copies the break counts the cutter returns.
template <class Cut>
CutResult Collect(Cut cut) {
  CutResult result{};
  const BreaksSeen seen = cut([&](std::string_view line, bool, LineEnd end) {
    result.lines.emplace_back(line);
    result.ends.push_back(end);
  });
  result.crLf = seen.crLf;
  result.lf = seen.lf;
  result.cr = seen.cr;
  result.separator = seen.separator;
  return result;
}

TEST(Utf8Loading, PiecesOfAnySizeCutAsTheWholeText) {
  // Breaks, separators and sequences that a piece's end can split.
  const std::string cases[] = {
      "",        "a",         "\r",        "\r\n",        "\n\r",          "ab\r\ncd\rx\ny\r\n",
      "end\r",   "end\r\n",   "\xE2\x80\xA8", "s\xE2\x80\xA8\r\nt", "s\xE2\x80\xA8\n", "\xE2\x80\xA9\xE2\x80\xA8z",
      "caf\xC3\xA9\n\xF0\x9F\x98\x80\r", kLong + "\r\n" + kLong + "\r" + kLong,
  };
  for (const std::string& bytes : cases) {
    // Whether separators break lines is decided once from the whole text's counts and handed to
    // both cutters alike.
    const bool separators = CountUtf8Breaks(bytes).SeparatorsBreak();
    const CutResult whole = Collect([&](auto line) { return CutUtf8Lines(bytes, separators, line); });
    // Pieces of 1 to 9 bytes split CR LF pairs and three-byte sequences at every possible place.
    for (std::size_t piece = 1; piece <= 9; ++piece) {
      // The window starts one piece long and reads at most a piece per call.
      PiecesOf pieces(bytes, piece);
      EXPECT_EQ(Collect([&](auto line) { return CutUtf8Pieces(pieces, piece, separators, line); }), whole)
          << bytes << " in pieces of " << piece;
    }
  }
}

TEST(Utf8Loading, ASourceLongerOrShorterThanItsCountLoadsWhole) {
  const std::string bytes = "one\ntwo\nthree\nfour\n" + kLong;
  // The first count comes from "one\n" only, the second from four extra breaks; neither may
  // shorten or pad the loaded lines.
  for (const std::string& counted : {bytes.substr(0, 4), bytes + "\n\n\n\n"}) {
    TCodeEditStringList list;
    PiecesOf pieces(bytes, 3);
    list.SetUtf8Text(pieces, CountUtf8Breaks(counted));
    EXPECT_EQ(LinesOf(list), DecodedThenCut(bytes));
  }
}

TEST(Utf8Loading, TheTextCostsItsCharactersInThePool) {
  TCodeEditStringList list;
  list.SetUtf8Text("ab\r\ncd\xC3\xA9\n\n");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Get(1), u"cd\u00E9");
  // Lines sit one after another: the breaks were never stored.
  EXPECT_EQ(list.LineView(1).data(), list.LineView(0).data() + 2);
}

// One stream load: the bytes, the encoding and mark the load should report, and the lines it
// should give.
struct StreamCase {
  const char* name;
  std::string bytes;
  TTextEncoding encoding;
  bool hasBom;
  std::vector<String> lines;
};

TEST(TextFileLoading, EveryEncodingReachesTheLines) {
  const StreamCase cases[] = {
      {"empty", "", TTextEncoding::teAnsi, false, {}},
      {"ASCII", "one\ntwo", TTextEncoding::teAnsi, false, {u"one", u"two"}},
      {"UTF-8", "caf\xC3\xA9\r\nx", TTextEncoding::teUtf8, false, {u"caf\u00E9", u"x"}},
      {"UTF-8 mark", "\xEF\xBB\xBFhi\n", TTextEncoding::teUtf8, true, {u"hi", u""}},
      {"UTF-16LE", std::string("\xFF\xFEh\0\n\0i\0", 8), TTextEncoding::teUtf16LE, true, {u"h", u"i"}},
      {"UTF-16BE", std::string("\xFE\xFF\0h\0\r\0i", 8), TTextEncoding::teUtf16BE, true, {u"h", u"i"}},
  };
  for (const StreamCase& c : cases) {
    MemoryStream stream = StreamOf(c.bytes);
    TCodeEditStringList list;
    TTextEncoding encoding = TTextEncoding::teUtf8;
    // hasBom starts opposite to the expected answer, so the check only passes if the load writes
    // it.
    bool hasBom = !c.hasBom;
    LoadTextFromStream(list, stream, encoding, hasBom);
    EXPECT_EQ(encoding, c.encoding) << c.name;
    EXPECT_EQ(hasBom, c.hasBom) << c.name;
    EXPECT_EQ(LinesOf(list).lines, c.lines) << c.name;
  }
}

// Files larger than a load's piece, with what a piece's end can split
// where the first piece ends. Detection sees only ASCII in the first
// 16384 bytes, so the files with other characters carry the UTF-8 mark.
TEST(TextFileLoading, FilesReadInPiecesLoadAsTheirWholeText) {
  // One byte short of a piece, so the first byte after the filler falls at the first piece's last
  // position and a CR LF there is split.
  const std::string filler(kUtf8PieceSize - 1, 'f');
  // Three pieces and 17 bytes with no break, so one line runs across several pieces.
  const std::string huge(3 * kUtf8PieceSize + 17, 'h');
  const std::string mark = "\xEF\xBB\xBF";
  const std::string cases[] = {
      filler + "\r\nafter the piece",
      filler + "\rno lf\r",
      filler + "\n\rnext\n",
      mark + filler.substr(1) + "\xE2\x80\xA8sep\r\n",
      mark + filler.substr(2) + "\xC3\xA9\xE2\x82\xACmultibyte",
      "short\n" + huge + "\r\n" + huge,
      huge + "\nlast line without an end",
      huge,
  };
  for (const std::string& bytes : cases) {
    MemoryStream stream = StreamOf(bytes);
    TCodeEditStringList list;
    // No case expects UTF-16LE, so the check shows the load set the encoding.
    TTextEncoding encoding = TTextEncoding::teUtf16LE;
    bool hasBom = false;
    LoadTextFromStream(list, stream, encoding, hasBom);
    const bool marked = bytes.starts_with(mark);
    EXPECT_EQ(hasBom, marked);
    EXPECT_EQ(encoding, marked ? TTextEncoding::teUtf8 : TTextEncoding::teAnsi);
    // A marked file is compared without its three mark bytes, which do not become text.
    EXPECT_EQ(LinesOf(list), DecodedThenCut(marked ? bytes.substr(mark.size()) : bytes)) << bytes.substr(bytes.size() - 20);
  }
}

TEST(TextFileLoading, LineEndsAndLastLinesStayAsTheFileHasThem) {
  const StreamCase cases[] = {
      {"no end", "a\nb", TTextEncoding::teAnsi, false, {u"a", u"b"}},
      {"LF end", "a\nb\n", TTextEncoding::teAnsi, false, {u"a", u"b", u""}},
      {"CR LF LF CR", "a\r\nb\nc\rd\r", TTextEncoding::teAnsi, false, {u"a", u"b", u"c", u"d", u""}},
      {"LF CR", "a\n\rb", TTextEncoding::teAnsi, false, {u"a", u"", u"b"}},
      {"break only", "\r\n", TTextEncoding::teAnsi, false, {u"", u""}},
      {"mark only", "\xEF\xBB\xBF", TTextEncoding::teUtf8, true, {}},
      {"mark and CR", "\xEF\xBB\xBF\r", TTextEncoding::teUtf8, true, {u"", u""}},
  };
  for (const StreamCase& c : cases) {
    MemoryStream stream = StreamOf(c.bytes);
    TCodeEditStringList list;
    TTextEncoding encoding = TTextEncoding::teUtf16BE;
    bool hasBom = !c.hasBom;
    LoadTextFromStream(list, stream, encoding, hasBom);
    EXPECT_EQ(encoding, c.encoding) << c.name;
    EXPECT_EQ(hasBom, c.hasBom) << c.name;
    EXPECT_EQ(LinesOf(list).lines, c.lines) << c.name;
  }
}

// Detection looks at the first 16384 bytes only; a high byte after them is
// still 8-bit text, decoded with the system's code page (its bytes kept).
TEST(TextFileLoading, AHighByteBeyondDetectionKeepsTheCodePage) {
  // The high bytes follow kUtf8PieceSize + 5 plain bytes, past the detection window.
  const std::string bytes = std::string(kUtf8PieceSize + 5, 'a') + "\n\xE9t\xE9";
  MemoryStream stream = StreamOf(bytes);
  TCodeEditStringList list;
  TTextEncoding encoding = TTextEncoding::teUtf8;
  bool hasBom = false;
  LoadTextFromStream(list, stream, encoding, hasBom);
  EXPECT_EQ(encoding, TTextEncoding::teAnsi);
  TCodeEditStringList expected;
  // The expected lines come from decoding the whole file as 8-bit text and cutting it.
  expected.SetText(DecodeFileBytes(bytes, TTextEncoding::teAnsi));
  EXPECT_EQ(LinesOf(list), LinesOf(expected));
}

TEST(TextFileLoading, AStreamThatFailsWhileTheLinesAreCutLeavesTheOldLines) {
  std::string bytes;
  while (bytes.size() < 3 * kUtf8PieceSize) bytes += kLong + "\n";
  for (const std::string& marked : {bytes, "\xEF\xBB\xBF" + bytes}) {
    FailingOnSecondPass stream(marked, 2 * kUtf8PieceSize);
    TCodeEditStringList list;
    list.SetText(u"old\rlines");
    list.SetLineRange(1, 7);
    int notes = 0;
    // Every change, clear and insert notification adds one to notes, so any notification during
    // the failed load shows up.
    struct Counter : toolkit::Object {
      int* count;
      void Note(toolkit::Object*) { ++*count; }
      void Lines(toolkit::Object*, int, int) { ++*count; }
    } counter;
    counter.count = &notes;
    list.OnChange = toolkit::NotifyEvent(&counter, &Counter::Note);
    list.OnLinesCleared = toolkit::NotifyEvent(&counter, &Counter::Note);
    list.OnLinesInserted = LinesChangeEvent(&counter, &Counter::Lines);
    TTextEncoding encoding = TTextEncoding::teUtf16LE;
    bool hasBom = false;
    EXPECT_THROW(LoadTextFromStream(list, stream, encoding, hasBom), toolkit::ReadError);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(LinesOf(list), (Loaded{{u"old", u"lines"}, LineBreakKind::Cr}));
    EXPECT_EQ(list.LineRange(1), 7);
    EXPECT_EQ(notes, 0) << "nothing was changed, so nothing was told";
    // The same buffer loads whole once the stream reads.
    MemoryStream whole = StreamOf(marked);
    LoadTextFromStream(list, whole, encoding, hasBom);
    // Every kLong line ends in \n, so the count is the number of lines plus one empty last line.
    EXPECT_EQ(list.Count(), static_cast<int>(bytes.size() / (kLong.size() + 1)) + 1);
    EXPECT_EQ(list.Get(0), toolkit::String(kLong.begin(), kLong.end()));
  }
}

TEST(TextFileLoading, AMissingFileLeavesTheLinesAlone) {
  TCodeEditStringList list;
  list.Add(u"kept");
  TTextEncoding encoding = TTextEncoding::teUtf8;
  bool hasBom = false;
  // The folder does not exist, so opening throws and the list keeps its one line.
  EXPECT_THROW(LoadTextFromFile(list, u"/no/such/folder/missing.qel", encoding, hasBom), toolkit::FileStreamError);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Get(0), u"kept");
}

}  // namespace

}  // namespace text_loading_test
