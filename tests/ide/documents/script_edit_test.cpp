// The script editor of a tab on the headless backend: files in their
// encodings, marks, the gutter's text while a script runs, and loads that
// fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "ide/documents/file_registry.h"
#include "ide/documents/run_lines.h"
#include "ide/documents/script_edit.h"
#include "ide/editor_on_form.h"
#include "support/file_size_limit.h"
#include "toolkit/core/exceptions.h"

namespace script_edit_test {

using namespace ide;
using toolkit::String;

namespace {

// Lines of a pretended run.
class FixedRunLines : public TfRunLines {
public:
  // The editor passes the document and line, but only the line decides; the set is read on each
  // call, so a test can change it after SetRunLines and the next gutter query sees the change.
  bool IsCodeLine(const TfDocument&, int line) const override { return code.count(line) != 0; }
  // Left at 0, no line of these tests is the execution line, since their lines count from 1.
  bool IsExecLine(const TfDocument&, int line) const override { return line == exec; }
  std::set<int> code;
  int exec = 0;
};

class ScriptEdit : public EditorOnForm<TfEdit> {
protected:
  void SetUp() override {
    EditorOnForm::SetUp();
    // The random seed and the test's name give each run and each test its own folder, so files of
    // one test never meet another's.
    folder_ = std::filesystem::temp_directory_path() /
              ("qel_script_edit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    // The tab title is what Title falls back to while no file is named;
    // AFailedLoadKeepsTheNameAndTheText and the registry lookup by title both rely on it.
    edit_->SetTabTitle(u"none 0");
    // Registers the editor with files_, which MarksToggleAndTurnIntoEachOther then searches.
    edit_->SetFiles(&files_);
  }
  void TearDown() override {
    // The editor and form are released before the folder and its files are removed.
    EditorOnForm::TearDown();
    std::filesystem::remove_all(folder_);
  }

  String PathOf(const std::string& name) const { return (folder_ / name).u16string(); }
  // Binary mode writes the bytes exactly, with no line-end translation; the temporary stream
  // closes at the end of the statement, before the editor reads the file.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;
  TfFiles files_;
};

// One file case: the bytes on disk, then what loading must give: the encoding, whether a
// byte-order mark was seen, and the decoded text without that mark.
struct EncodedFile {
  const char* name;
  std::string bytes;
  editor::TTextEncoding encoding;
  bool bom;
  String text;
};

TEST_F(ScriptEdit, FilesLoadInTheirEncodingAndSaveTheSameBytes) {
  // The UTF-16LE bytes hold NULs, so that string is built with an explicit length of 6; otherwise
  // it would end at the first NUL. After the FF FE mark, 'v',0,'=',0 decode to "v=".
  const EncodedFile files[] = {
      {"utf8.qel", "?. \"caf\xC3\xA9\";\r\nvar a = 1;", editor::TTextEncoding::teUtf8, false,
       u"?. \"caf\u00E9\";\r\nvar a = 1;"},
      {"bom.qel", "\xEF\xBB\xBFvar b = 2;", editor::TTextEncoding::teUtf8, true, u"var b = 2;"},
      {"le.qel", std::string("\xFF\xFEv\0=\0", 6), editor::TTextEncoding::teUtf16LE, true, u"v="},
      {"plain.txt", "plain text", editor::TTextEncoding::teAnsi, false, u"plain text"},
  };
  for (const EncodedFile& file : files) {
    SCOPED_TRACE(file.name);
    Write(file.name, file.bytes);
    edit_->LoadFromFile(PathOf(file.name));
    EXPECT_EQ(edit_->Text(), file.text);
    EXPECT_EQ(edit_->Encoding(), file.encoding);
    EXPECT_EQ(edit_->HasBom(), file.bom);
    EXPECT_EQ(edit_->FileName(), PathOf(file.name));
    EXPECT_EQ(edit_->Title(), PathOf(file.name));
    EXPECT_FALSE(edit_->Modified());
    EXPECT_NE(edit_->FileTime(), 0);
    // Only the .qel names get a highlighter; the .txt file gets none.
    EXPECT_EQ(edit_->Highlighter() != nullptr, std::string(file.name).ends_with(".qel"));
    // Deleting the file first means matching bytes afterwards can only come from SaveToFile
    // writing them again, in the same encoding and with the same mark.
    std::filesystem::remove(folder_ / file.name);
    edit_->SaveToFile();
    EXPECT_EQ(Read(file.name), file.bytes);
  }
}

// The tab must not be named after a file it never read: Save would write
// the old text over it.
#ifndef _WIN32
// A script beside which no temporary file can be made (its name leaves no
// room) is written over in place; a write that fails late (a full disk, here
// a limit on the size of files) leaves the old file whole and the text
// modified.
TEST_F(ScriptEdit, ASaveThatFailsLateInPlaceLeavesTheOldFileWhole) {
  // 246 letters plus ".qel" make a 250-character name, close to the common 255-byte limit on a
  // name, so a longer temporary name beside it cannot be made.
  const std::string name = std::string(246, 's') + ".qel";
  // The old text is 3002 bytes, under the 4096-byte limit set below; the 5000-byte new text goes
  // over it, so the write fails partway.
  const std::string old = std::string(3000, 'o') + "\r\n";
  Write(name, old);
  edit_->LoadFromFile(PathOf(name));
  edit_->SetText(toolkit::FromUtf8(std::string(5000, 'n')));
  edit_->SetModified(true);
  {
    // The limit holds only inside this block; ASSERT stops the test if it cannot be set, and the
    // save after the block runs without it.
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    EXPECT_THROW(edit_->SaveToFile(), toolkit::WriteError);
  }
  EXPECT_EQ(Read(name), old);
  EXPECT_TRUE(edit_->Modified());
  edit_->SaveToFile();
  EXPECT_EQ(Read(name), std::string(5000, 'n'));
}
#endif

TEST_F(ScriptEdit, AFailedLoadKeepsTheNameAndTheText) {
  edit_->SetText(u"kept");
  // The load must throw; the name stays empty, so Title shows the tab title set in SetUp.
  EXPECT_ANY_THROW(edit_->LoadFromFile(PathOf("missing.qel")));
  EXPECT_EQ(edit_->FileName(), u"");
  EXPECT_EQ(edit_->Title(), u"none 0");
  EXPECT_EQ(edit_->Text(), u"kept");
}

TEST_F(ScriptEdit, ReloadKeepsTheCaret) {
  Write("a.qel", "one\r\ntwo\r\nthree");
  edit_->LoadFromFile(PathOf("a.qel"));
  edit_->SetCaretXY({2, 3});
  Write("a.qel", "one\r\ntwo\r\nthree changed");
  edit_->Reload();
  EXPECT_EQ(edit_->LineText(3), u"three changed");
  EXPECT_EQ(edit_->CaretY(), 3);
  EXPECT_EQ(edit_->CaretX(), 2);
}

TEST_F(ScriptEdit, MarksToggleAndTurnIntoEachOther) {
  edit_->SetText(u"a\r\nb\r\nc");
  // ToggleMark takes a line and a kind; a toggled breakpoint replaces a bookmark on the same line
  // rather than joining it.
  edit_->ToggleMark(2, kBookmark);
  EXPECT_TRUE(edit_->IsBookmark(2));
  EXPECT_EQ(files_.Find(u"none 0", false), files_.RecordOf(edit_.get())) << "an unnamed tab is listed by title";
  edit_->ToggleMark(2, kBreakpoint);
  EXPECT_TRUE(edit_->IsBreakpoint(2));
  EXPECT_FALSE(edit_->IsBookmark(2));
  edit_->SetCaretXY({1, 3});
  // Line -1 stands for the caret's line, here 3.
  edit_->ToggleMark(-1, kBookmark);
  EXPECT_TRUE(edit_->IsBookmark(3));
  EXPECT_EQ(edit_->MarkCount(), 2);
  edit_->ToggleMark(3, kBookmark);
  EXPECT_EQ(edit_->MarkCount(), 1);
  edit_->ToggleMark(1, kBookmark);
  edit_->ClearMarks(kBreakpoint);
  EXPECT_EQ(edit_->MarkCount(), 1);
  EXPECT_TRUE(edit_->IsBookmark(1));
  edit_->ClearMarks(kNoMark);
  EXPECT_EQ(edit_->MarkCount(), 0);
  EXPECT_FALSE(edit_->IsBreakpoint(100)) << "beyond the marks";
}

TEST_F(ScriptEdit, GutterShowsCodeLinesWhileAScriptRuns) {
  String text;
  for (int i = 1; i <= 12; ++i) text += u"x\r\n";
  edit_->SetText(text);
  edit_->SetCaretXY({1, 1});
  FixedRunLines run;
  edit_->SetRunLines(&run);
  EXPECT_EQ(edit_->GutterText(5), u"-");
  EXPECT_EQ(edit_->GutterText(7), u"\u00B7");
  run.code = {5, 7, 10};
  EXPECT_EQ(edit_->GutterText(5), u"=");
  EXPECT_EQ(edit_->GutterText(7), u"\u25CB");
  EXPECT_EQ(edit_->GutterText(10), u"10");
  EXPECT_EQ(edit_->GutterText(6), u"\u00B7");
  EXPECT_EQ(edit_->GutterText(1), u"1");
  EXPECT_EQ(edit_->GutterText(13), u"13") << "the last line";
}

}  // namespace

namespace {

// The gutter's icons come from the mark images at the bookmark offset: the
// execution line's over a breakpoint, a breakpoint's by whether its line
// holds code, a bookmark's; the caret line is framed, red down the edge.
TEST_F(ScriptEdit, TheGutterDrawsMarkIconsAndFramesTheCaretLine) {
  // Each image is filled with one colour, so one pixel tells which image was drawn; the
  // expectations below place the bookmark at image 1, a breakpoint off code at 2, on code at 3 and
  // the execution line at 4.
  const toolkit::Color colors[] = {toolkit::clBlack, toolkit::clBlue,  toolkit::clGray,
                                   toolkit::clGreen, toolkit::clYellow, toolkit::clTeal};
  toolkit::ImageList images(nullptr);
  for (toolkit::Color color : colors) {
    toolkit::Bitmap image(16, 16);
    image.Fill(color);
    images.Add(image, nullptr);
  }
  edit_->SetText(u"a\r\nb\r\nc\r\nd\r\ne");
  edit_->SetMarkImages(&images);
  FixedRunLines run;
  run.code = {1, 4};
  run.exec = 4;
  edit_->SetRunLines(&run);
  edit_->ToggleMark(1, kBreakpoint);
  edit_->ToggleMark(2, kBreakpoint);
  edit_->ToggleMark(3, kBookmark);
  edit_->ToggleMark(4, kBreakpoint);
  edit_->SetCaretXY({1, 5});
  toolkit::Bitmap bitmap(edit_->ClientWidth(), edit_->ClientHeight());
  edit_->PaintTo(bitmap.GetCanvas());
  const int height = edit_->LineHeight();
  // Samples the point 12 pixels from the left at the middle of a line, counting lines down from
  // the top of the client area.
  const auto iconPixel = [&](int line) { return bitmap.Pixel(8 + 4, (line - 1) * height + height / 2); };
  EXPECT_EQ(iconPixel(1), toolkit::clGreen) << "breakpoint on code";
  EXPECT_EQ(iconPixel(2), toolkit::clGray) << "breakpoint off code";
  EXPECT_EQ(iconPixel(3), toolkit::clBlue) << "bookmark";
  EXPECT_EQ(iconPixel(4), toolkit::clYellow) << "execution line";
  EXPECT_NE(iconPixel(5), toolkit::clYellow) << "no mark";
  const int edge = edit_->Gutter().Width() - 1;
  EXPECT_EQ(bitmap.Pixel(edge, 4 * height + height / 2), toolkit::Color(0x0000FF)) << "caret line";
  EXPECT_EQ(bitmap.Pixel(2, 4 * height), toolkit::Color(0xC0C0C0)) << "the frame's top";
  EXPECT_NE(bitmap.Pixel(edge, 2 * height + height / 2), toolkit::Color(0x0000FF));
  // The image list is local; the editor is unhooked from it before it is destroyed, since the
  // editor lives on until TearDown.
  edit_->SetMarkImages(nullptr);
}

// A press in the gutter sets a mark: the hand says so; the text keeps the
// I-beam.
TEST_F(ScriptEdit, TheGutterShowsTheHand) {
  edit_->SetText(u"a\r\nb");
  const auto cursorAt = [&](int x) {
    // Moves the mouse to a point on the first line, then sends SetCursor as the window would, so
    // the editor chooses the shape.
    backend->MouseMove(edit_->ClientToScreen({x, 2}), 0);
    edit_->Perform(toolkit::msg::SetCursor, edit_->Handle(), toolkit::ht::Client);
    return backend->CursorShape();
  };
  // x 3 lies in the gutter; gutter width + 10 lies in the text.
  EXPECT_EQ(cursorAt(3), toolkit::cr::HandPoint);
  EXPECT_EQ(cursorAt(edit_->Gutter().Width() + 10), toolkit::cr::IBeam);
}

}  // namespace

}  // namespace script_edit_test
