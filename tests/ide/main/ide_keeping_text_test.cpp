// The user's text and settings kept whole: a save the system code page
// cannot hold, a tab whose file was deleted behind the IDE's back, and the
// lists beside the program in the code page of an earlier version.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "editor/dialog/options_container.h"
#include "ide/main/ide_settings.h"
#include "ide/main/list_file.h"
#include "ide/main/recent_files.h"
#include "ide_form_fixture.h"
#include "platform/codepage.h"

namespace ide_keeping_text_test {

using namespace ide;
using ide_test::IdeFormTest;
using toolkit::String;

namespace {

// Natively the process chooses its code page; under Windows it is the
// system's, and the cases need it to be 1252.
class IdeKeepingText : public IdeFormTest {
protected:
  void SetUp() override {
#ifndef _WIN32
    ::setenv("QEL_CODEPAGE", "1252", 1);
#endif
    IdeFormTest::SetUp();
    if (platform::SystemCodePage() != 1252) GTEST_SKIP() << "the system code page is not 1252";
  }
  void TearDown() override {
    IdeFormTest::TearDown();
#ifndef _WIN32
    ::unsetenv("QEL_CODEPAGE");
#endif
  }
};

// A text the code page holds stays 8-bit; one with a character it lacks (or
// would write as a look-alike) goes out as UTF-8 with a mark, the status bar
// says so, and the reopened file shows the text as it was typed.
TEST_F(IdeKeepingText, TextTheCodePageCannotHoldIsSavedAsUtf8WithAMark) {
  const String utf8Note = u"Saved as UTF-8 BOM: the code page lacks some of its characters";
  const struct {
    const char16_t* text;
    const char* bytes;
    const char* encoding;
  } cases[] = {
      {u"var a;", "var a;", "ANSI"},
      {u"caf\u00E9", "caf\xE9", "ANSI"},
      {u"caf\u00E9 \u2192", "\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x86\x92", "UTF-8 BOM"},
      {u"\u0101", "\xEF\xBB\xBF\xC4\x81", "UTF-8 BOM"},
      {u"\u4E2D\U0001F600", "\xEF\xBB\xBF\xE4\xB8\xAD\xF0\x9F\x98\x80", "UTF-8 BOM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    form_.reset();
    TfIDE& form = Start();
    form.ActiveEditor()->SetText(c.text);
    backend->ScriptedAnswers().AnswerFiles({PathOf("typed.qel")});
    form.aSave->Execute();
    EXPECT_EQ(Read("typed.qel"), c.bytes);
    EXPECT_FALSE(form.ActiveEditor()->Modified());
    form.UpdateStatus();
    EXPECT_EQ(toolkit::ToUtf8(form.stats->Panels(3).Text()), c.encoding);
    EXPECT_EQ(form.stats->Panels(4).Text(), std::string(c.encoding) == "ANSI" ? String() : utf8Note);
    form.aClose->Execute();
    form.OpenFile(PathOf("typed.qel"));
    EXPECT_EQ(form.ActiveEditor()->Text(), c.text);
  }
}

// The refresh checks only the tab in front; a tab behind whose file was
// deleted holds the only copy of its text, and asks before it closes, on
// exit as on Close Others.
TEST_F(IdeKeepingText, ATabBehindWhoseFileIsGoneAsksBeforeItCloses) {
  const String front = Write("front.qel", "front");
  TfIDE& form = Start({front});
  const String behind = Write("behind.qel", "only copy");
  form.OpenFile(behind);
  form.tabs->SetActivePageIndex(0);
  form.UpdateStatus();
  std::filesystem::remove(folder_ / "behind.qel");

  backend->ScriptedAnswers().AnswerButton(toolkit::id::Cancel);
  bool canClose = true;
  form.OnCloseQuery(&form, canClose);
  EXPECT_FALSE(canClose);
  ASSERT_EQ(backend->ScriptedAnswers().Asked().size(), 1u);
  EXPECT_EQ(backend->ScriptedAnswers().Asked()[0].text, u"[" + behind + u"] was modified, save changes now?");

  form.tabs->SetActivePageIndex(0);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::Yes);
  form.aCloseOthers->Execute();
  EXPECT_EQ(Titles(), std::vector<std::string>{"front.qel"});
  EXPECT_EQ(Read("behind.qel"), "only copy");
}

// A modified tab behind whose file another program changed asks, as it
// closes, the question the tab in front gets from the refresh before it asks
// to save: Yes takes the other program's text, No goes on to the save
// question.
TEST_F(IdeKeepingText, ATabBehindWhoseFileChangedAsksBeforeWritingOverIt) {
  for (const bool reload : {true, false}) {
    SCOPED_TRACE(reload ? "reload" : "keep");
    const String front = Write("front.qel", "front");
    TfIDE& form = Start({front});
    const String behind = Write("behind.qel", "before");
    form.OpenFile(behind);
    TfEdit& edit = *form.ActiveEditor();
    edit.SetText(u"mine");
    edit.SetModified(true);
    form.tabs->SetActivePageIndex(0);
    form.UpdateStatus();
    Write("behind.qel", "theirs");
    edit.SetFileTime(edit.FileTime() - 1);

    const size_t before = backend->ScriptedAnswers().Asked().size();
    backend->ScriptedAnswers().AnswerButton(reload ? toolkit::id::Yes : toolkit::id::No);
    if (!reload) backend->ScriptedAnswers().AnswerButton(toolkit::id::Yes);
    form.aCloseAll->Execute();
    EXPECT_EQ(form.TabCount(), 0);
    const auto& asked = backend->ScriptedAnswers().Asked();
    ASSERT_EQ(asked.size() - before, reload ? 1u : 2u);
    EXPECT_EQ(asked[before].text, u"[" + behind + u"] has been changed, reload?");
    if (!reload) {
      EXPECT_EQ(asked[before + 1].text, u"[" + behind + u"] was modified, save changes now?");
    }
    EXPECT_EQ(Read("behind.qel"), reload ? "theirs" : "mine");
  }
}

// Bytes that are not UTF-8 were written in the code page, also after a
// UTF-8 mark; a UTF-16 mark decides before anything else.
TEST_F(IdeKeepingText, ListFilesReadUtf8OnlyWhenItIsValid) {
  const struct {
    std::string bytes;
    const char16_t* text;
  } cases[] = {
      {"Font-Name=Caf\xC3\xA9", u"Font-Name=Caf\u00E9"},
      {"Font-Name=Caf\xE9", u"Font-Name=Caf\u00E9"},
      {"\xC3\xA9\xE9", u"\u00C3\u00A9\u00E9"},
      {"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
      {"\xEF\xBB\xBF\xC3\xA9", u"\u00E9"},
      {"\xEF\xBB\xBFTheme=Th\xE8me", u"Theme=Th\u00E8me"},
      {"\xEF\xBB\xBF\xC3\xA9\xE9", u"\u00C3\u00A9\u00E9"},
      {std::string("\xFF\xFE\xE9\x00", 4), u"\u00E9"},
      {"plain", u"plain"},
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeListText(c.bytes), c.text) << c.bytes;
}

// A settings file of an earlier version, or one an editor put a UTF-8 mark
// before, keeps its letters: the font name reaches new tabs and another key
// is written back whole.
TEST_F(IdeKeepingText, ListsInTheCodePageKeepTheirLetters) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "no mark" : "a UTF-8 mark");
    Write("qelide.exe.ini", mark + "Font-Name=Caf\xE9 Mono\r\nTheme=Th\xE8me\r\n");
    TfIDE& form = Start();
    EXPECT_EQ(form.ActiveEditor()->GetFont().Name(), u"Caf\u00E9 Mono");
    editor::TCodeEditorOptionsContainer options(nullptr);
    TfSettings settings(ProgramPath() + u".ini");
    settings.Load();
    settings.Store(options);
    EXPECT_NE(Read("qelide.exe.ini").find("Theme=Th\xC3\xA8me\r\n"), std::string::npos) << Read("qelide.exe.ini");
  }
}

// A recent list of an earlier version still finds its file.
TEST_F(IdeKeepingText, ARecentListInTheCodePageKeepsItsLetters) {
  const std::filesystem::path named = folder_ / std::u16string(u"r\u00E9sum\u00E9.qel");
  std::ofstream(named).close();
  const String recent = named.u16string();
  std::string ansiPath;
  ASSERT_TRUE(platform::EncodeCodePage(0, recent, ansiPath));
  Write("qelide.exe.log", ansiPath + "\r\n");

  TfIDE& form = Start();
  EXPECT_EQ(form.RecentList().Paths(), std::vector<String>{recent});
}

}  // namespace

}  // namespace ide_keeping_text_test
