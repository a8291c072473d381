// Painting with the fixed headless metrics (text cells 6 x 13 for the
// editor's font, 5 x 11 for the gutter's), shown as a short listing of the
// drawing calls: fills, text runs with their colours and styles, lines and
// pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "code_edit_fixture.h"
#include "keyword_highlighter.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"

namespace code_edit_paint_test {

using namespace editor;
using toolkit::headless::DrawCall;

namespace {

// Names the colours the tests use so that expected listings read as words; any other colour prints
// as six hex digits.
std::string ColorName(toolkit::Color color) {
  switch (color) {
    case toolkit::clWhite: return "white";
    case toolkit::clBlack: return "black";
    case toolkit::clNavy: return "navy";
    case toolkit::clYellow: return "yellow";
    case toolkit::clSilver: return "silver";
    case toolkit::clGray: return "grey";
    case toolkit::clRed: return "red";
    case toolkit::clGreen: return "green";
    case toolkit::clBlue: return "blue";
    case toolkit::clWindowText: return "windowtext";
    default: break;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color));
  return text;
}

// Writes one line per recorded call. A fill gives its rectangle and brush colour. A text run gives
// its first point, its UTF-8 text and its font colour, plus the brush colour when drawn opaque and
// any bold or italic style. A polyline gives its first two points and its pen colour. A picture
// gives its target rectangle and the x of its first point. Any other call uses its own ToString.
std::string Listing(const std::vector<DrawCall>& calls) {
  std::string out;
  const auto rect = [](const toolkit::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  for (const DrawCall& call : calls) {
    if (call.op == "FillRect") {
      out += "fill " + rect(call.rect) + " " + ColorName(call.brushColor);
    } else if (call.op == "ExtTextOut") {
      out += "text " + std::to_string(call.points[0].x) + "," + std::to_string(call.points[0].y) + " \"" +
             toolkit::ToUtf8(call.text) + "\" " + ColorName(call.fontColor);
      if (call.flags & toolkit::toOpaque) out += " on " + ColorName(call.brushColor);
      if (call.fontStyle & toolkit::fsBold) out += " bold";
      if (call.fontStyle & toolkit::fsItalic) out += " italic";
    } else if (call.op == "Polyline") {
      out += "line " + std::to_string(call.points[0].x) + "," + std::to_string(call.points[0].y) + "-" +
             std::to_string(call.points[1].x) + "," + std::to_string(call.points[1].y) + " " +
             ColorName(call.penColor);
    } else if (call.op == "Draw") {
      out += "picture " + rect(call.rect) + " from " + std::to_string(call.points[0].x);
    } else {
      out += call.ToString();
    }
    out += "\n";
  }
  return out;
}

// SetUp fixes every colour, a 24-pixel gutter and a right edge at column 12, so the expected
// listings depend only on the headless metrics and each test's own settings.
class CodeEditPaintTest : public CodeEditTest {
 protected:
  void SetUp() override {
    CodeEditTest::SetUp();
    // The highlighter is created for every test, but only tests that call SetHighlighter use it.
    highlighter = std::make_unique<KeywordHighlighter>(nullptr);
    edit->SetColor(toolkit::clWhite);
    edit->GetFont().SetColor(toolkit::clBlack);
    edit->Gutter().SetColor(toolkit::clSilver);
    edit->Gutter().SetBorderColor(toolkit::clWhite);
    edit->Gutter().SetWidth(24);
    edit->SelectedColor().SetBackground(toolkit::clNavy);
    edit->SelectedColor().SetForeground(toolkit::clWhite);
    edit->SetRightEdge(12);
  }
  // Paints the client area into a fresh bitmap.
  std::string Paint() {
    // Each paint starts from a black bitmap of client size, and the backend's record is cleared,
    // so the listing holds only this paint's calls.
    bitmap.SetSize(edit->ClientWidth(), edit->ClientHeight());
    bitmap.Fill(toolkit::clBlack);
    backend->OffscreenDrawing().clear();
    edit->PaintTo(bitmap.GetCanvas());
    return Listing(backend->OffscreenDrawing());
  }
  std::unique_ptr<KeywordHighlighter> highlighter;
  toolkit::Bitmap bitmap;
};

// Worked layout: text starts at x = 24 + 2 = 26, and each cell is 6 x 13, so "x" on row 1 is at 26
// + 2 * 6 = 38. Fourteen columns end at 26 + 14 * 6 = 110, and the right edge at column 12 is
// drawn at 26 + 12 * 6 = 98. Each row is filled out to 110, with the 2-pixel strip 24-26 filled
// after it. The selected "var 10" is painted white on navy. The bookmark glyph is drawn on the
// third row, at y = 26.
TEST_F(CodeEditPaintTest, ShowsTheGutterTokensAndSelection) {
  edit->Gutter().SetShowLineNumbers(true);
  edit->Gutter().SetDigitCount(2);
  edit->SetHighlighter(highlighter.get());
  SizeTo(14, 3);
  Load("if x\n{var 10|\n// end");
  edit->PlaceBookmark(1, 1, 3);
  EXPECT_EQ(Paint(),
            "fill 0,0-24,39 silver\n"
            "text 10,1 \" 1\" windowtext on silver\n"
            "text 10,14 \" 2\" windowtext on silver\n"
            "text 10,27 \" 3\" windowtext on silver\n"
            "line 22,0-22,39 white\n"
            "line 23,0-23,39 silver\n"
            "picture 2,26-14,38 from 12\n"
            "text 26,0 \"if\" navy on white bold\n"
            "text 38,0 \" x\" black on white\n"
            "fill 50,0-110,13 white\n"
            "fill 24,0-26,13 white\n"
            "text 26,13 \"var\" white on navy bold\n"
            "text 44,13 \" 10\" white on navy\n"
            "fill 62,13-110,26 white\n"
            "fill 24,13-26,26 white\n"
            "text 26,26 \"// end\" green on white italic\n"
            "fill 62,26-110,39 white\n"
            "fill 24,26-26,39 white\n"
            "line 98,0-98,39 silver\n");
}

TEST_F(CodeEditPaintTest, SpecialCharactersSpecialLinesAndAColumnPastTheEnd) {
  highlighter->space->SetForeground(toolkit::clGray);
  edit->SetHighlighter(highlighter.get());
  edit->SetOptions(edit->Options() | eoShowSpecialChars);
  edit->Gutter().SetBorderStyle(TCodeGutterBorderStyle::gbsNone);
  struct Host {
    void Colors(toolkit::Object*, int line, bool& special, toolkit::Color& foreground, toolkit::Color& background) {
      if (line != 2) return;
      special = true;
      foreground = toolkit::clYellow;
      background = toolkit::clRed;
    }
  } host;
  edit->OnLineColors = TCodeLineColorsEvent(&host, &Host::Colors);
  SizeTo(12, 2);
  Load("a b\nx\tz");
  edit->SetActiveSelectionMode(smColumn);
  edit->SetSelection({2, 1}, {3, 2});
  EXPECT_EQ(Paint(),
            "fill 0,0-24,26 silver\n"
            "text 26,0 \"a\" black on white\n"
            "text 32,0 \"\u2219b\u00B6\" white on navy\n"
            "fill 50,0-74,13 navy\n"
            "fill 74,0-98,13 white\n"
            "fill 24,0-26,13 white\n"
            "text 26,13 \"x\" yellow on red\n"
            "text 32,13 \"\u2192      \" red on yellow\n"
            "text 74,13 \"z\u00B6\" yellow on red\n"
            "fill 86,13-98,26 red\n"
            "fill 24,13-26,26 red\n");
  // Without special characters, the space is still painted as its own run, in the highlighter's
  // space colour of grey.
  edit->SetOptions(edit->Options() & ~eoShowSpecialChars);
  edit->SetSelection({1, 1}, {1, 1});
  EXPECT_NE(Paint().find("text 26,0 \"a\" black on white\ntext 32,0 \" \" grey on white\ntext 38,0 \"b\" black on white\n"),
            std::string::npos);
}

// With LeftChar 11, ten columns are scrolled out of view, so the edge at column 20 is drawn at 26
// + (20 - 10) * 6 = 86.
TEST_F(CodeEditPaintTest, TheRightEdgeStaysWithTheTextWhenScrolled) {
  edit->SetRightEdge(20);
  SizeTo(14, 1);
  Load(std::string(40, 'w'));
  edit->SetLeftChar(11);
  const std::string listing = Paint();
  EXPECT_NE(listing.find("line 86,0-86,13 silver\n"), std::string::npos) << listing;
}

TEST_F(CodeEditPaintTest, BookmarksFirstOrLastAndTheWrappedRowGlyph) {
  SizeTo(6, 3);
  Load("abcdefghij\nb");
  edit->SetWordWrap(true);
  auto* other = new TCodeEditMark(edit.get());
  other->SetLine(1);
  other->SetImageIndex(5);
  other->SetVisible(true);
  other->SetInternalImage(true);
  edit->Marks().Add(other);
  edit->PlaceBookmark(2, 1, 1);
  // One built-in glyph per row: the bookmark's, or with bookmarks last the other mark's.
  std::string listing = Paint();
  EXPECT_NE(listing.find("picture 2,0-14,12 from 24\n"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("from 60"), std::string::npos) << listing;
  EXPECT_NE(listing.find("picture 8,13-20,25 from 0\n"), std::string::npos) << "the wrapped row's glyph\n" << listing;
  // Once bookmarks are no longer drawn first, row 1 shows the other mark's glyph in place of the
  // bookmark's.
  edit->BookMarkOptions().SetDrawBookmarksFirst(false);
  listing = Paint();
  EXPECT_NE(listing.find("picture 2,0-14,12 from 60\n"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("from 24"), std::string::npos) << listing;
}

}  // namespace

namespace {

// Writes down what the editor tells its painting plug-ins.
class RecordingPlugin : public TCodeEditPlugin {
 public:
  // The vector belongs to the test and is held by reference, so it must outlive the plugin.
  explicit RecordingPlugin(std::vector<std::string>& heard) : heard_(heard) {}
  void AfterPaint(toolkit::Canvas&, const toolkit::Rect& clip, int firstRow, int lastRow) override {
    heard_.push_back("painted " + std::to_string(clip.Width()) + "x" + std::to_string(clip.Height()) + " rows " +
                     std::to_string(firstRow) + "-" + std::to_string(lastRow));
  }
  // Records the kind of transient paint, and notes when the canvas it was given has no handle.
  void TransientPaint(toolkit::Canvas& canvas, TCodeTransientKind kind) override {
    heard_.push_back(std::string(kind == TCodeTransientKind::Before ? "before" : "after") +
                     (canvas.HandleAllocated() ? "" : " without a canvas"));
  }
  void LinesInserted(int firstLine, int count) override {
    heard_.push_back("inserted " + std::to_string(firstLine) + "+" + std::to_string(count));
  }
  void LinesDeleted(int firstLine, int count) override {
    heard_.push_back("deleted " + std::to_string(firstLine) + "+" + std::to_string(count));
  }

 private:
  std::vector<std::string>& heard_;
};

TEST_F(CodeEditPaintTest, PluginsHearPaintsTransientPaintsAndLineChanges) {
  std::vector<std::string> heard;
  SizeTo(10, 3);
  Load("ab\ncd\nef|");
  // AddPlugin keeps the plugin and returns a reference, which is used later to remove it.
  auto& plugin = edit->AddPlugin(std::make_unique<RecordingPlugin>(heard));
  Paint();
  const std::string size = std::to_string(edit->ClientWidth()) + "x" + std::to_string(edit->ClientHeight());
  EXPECT_EQ(heard, (std::vector<std::string>{"painted " + size + " rows 1-3", "after"}));
  heard.clear();
  edit->RunCommand(ecDeleteLastChar);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "before") << "a deletion is announced before it";
  heard.clear();
  edit->RunCommand(ecChar, u'x', nullptr);
  EXPECT_EQ(heard.back(), "after");
  edit->SetCaretXY({2, 1});
  heard.clear();
  edit->RunCommand(ecLineBreak);
  edit->SetCaretXY({1, 2});
  edit->RunCommand(ecDeleteLine);
  // Transient notices are interleaved with the line notices, so they are dropped before comparing.
  std::erase_if(heard, [](const std::string& h) { return h == "before" || h == "after"; });
  EXPECT_EQ(heard, (std::vector<std::string>{"inserted 2+1", "deleted 2+1"}));
  // Locked transient paints reach nobody until the lock is back at 0.
  heard.clear();
  edit->TransientPaint(TCodeTransientKind::After, true);
  EXPECT_TRUE(heard.empty());
  // Only this second locked call reaches the plugin.
  edit->TransientPaint(TCodeTransientKind::Before, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"before"}));
  edit->RemovePlugin(&plugin);
  EXPECT_EQ(edit->PluginCount(), 0);
}

// One caret move fires OnTransientPaint twice, with kinds 0 and then 1. The canvas clip leaves out
// the gutter and its 2-pixel margin, running from Gutter().Width() + 2 to the client width.
TEST_F(CodeEditPaintTest, TheTransientPaintEventDrawsInTheTextArea) {
  struct Probe {
    std::vector<int> kinds;
    toolkit::Rect clip;
    void Transient(toolkit::Object*, toolkit::Canvas& canvas, int kind) {
      kinds.push_back(kind);
      clip = canvas.ClipRect();
    }
  } probe;
  edit->OnTransientPaint = TCodeTransientPaintEvent(&probe, &Probe::Transient);
  Load("ab|");
  probe.kinds.clear();
  edit->RunCommand(ecLeft);
  EXPECT_EQ(probe.kinds, (std::vector<int>{0, 1}));
  EXPECT_EQ(probe.clip, (toolkit::Rect{edit->Gutter().Width() + 2, 0, edit->ClientWidth(), edit->ClientHeight()}));
}

}  // namespace

}  // namespace code_edit_paint_test
