// What the main form keeps beside the program and hands to the shell: the
// recent list, the settings, the parameters of external runs and the block
// a second IDE hands to the first.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "editor/control/code_edit.h"
#include "editor/dialog/options_container.h"
#include "editor/dialog/options_form.h"
#include "ide/main/ide_settings.h"
#include "ide/main/ide_shell.h"
#include "ide/main/ide_start.h"
#include "ide/main/recent_files.h"
#include "ide_form_fixture.h"
#include "toolkit/controls/thread.h"

namespace ide_parts_test {

using namespace ide;
using ide_test::IdeFormTest;
using toolkit::String;

namespace {

using IdeParts = IdeFormTest;

// Keeps a file from being read while it lives: under Windows held open
// without sharing, natively with no permissions and, for this thread, without
// the overrides that let root read it anyway.
class UnreadableFile {
public:
  explicit UnreadableFile(const std::filesystem::path& path) : path_(path) {
#ifdef _WIN32
    handle_ = ::CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
#else
    std::filesystem::permissions(path, std::filesystem::perms::none);
    syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header_, reduced);
#endif
  }
  ~UnreadableFile() {
#ifdef _WIN32
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
#else
    syscall(SYS_capset, &header_, saved_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  bool Unreadable() const { return !std::ifstream(path_).is_open(); }

private:
  std::filesystem::path path_;
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
#endif
};

TEST_F(IdeParts, TheRecentListKeepsThe36NewestFilesThatExist) {
  std::string lines;
  for (int i = 0; i < 40; ++i) {
    const std::string name = std::string("f") + std::to_string(100 + i) + ".qel";
    Write(name, "");
    lines += toolkit::ToUtf8(PathOf(name)) + "\r\n";
  }
  lines += toolkit::ToUtf8(PathOf("deleted.qel")) + "\r\n";
  Write("qelide.exe.log", lines);
  TfRecentList recent(ProgramPath() + u".log");
  recent.Refresh();
  ASSERT_EQ(recent.Paths().size(), 36u);
  EXPECT_EQ(recent.Paths().front(), PathOf("f104.qel")) << "the four oldest go";
  EXPECT_EQ(recent.Paths().back(), PathOf("f139.qel"));
  TfRecentList again(ProgramPath() + u".log");
  again.Refresh();
  EXPECT_EQ(again.Paths(), recent.Paths()) << "the cut list was written back";

  EXPECT_FALSE(recent.Add(PathOf("f139.qel"))) << "already the newest";
  EXPECT_TRUE(recent.Add(PathOf("f120.qel")));
  EXPECT_EQ(recent.Paths().back(), PathOf("f120.qel"));
  EXPECT_EQ(recent.Paths().size(), 36u) << "the old line of the same file went";
}

TEST_F(IdeParts, TheRecentMenuIsSortedWithKeys) {
  TfRecentList recent(ProgramPath() + u".log");
  for (const char* name : {"b.qel", "C.qel", "a.qel"}) recent.Add(Write(name, ""));
  const std::vector<String> captions = recent.MenuCaptions();
  ASSERT_EQ(captions.size(), 3u);
  EXPECT_EQ(captions[0], u"&0. " + PathOf("a.qel"));
  EXPECT_EQ(captions[1], u"&1. " + PathOf("b.qel"));
  EXPECT_EQ(captions[2], u"&2. " + PathOf("C.qel"));
  EXPECT_EQ(TfRecentList::PathOfCaption(captions[2]), PathOf("C.qel"));
  EXPECT_EQ(recent.Paths().back(), PathOf("a.qel")) << "the file keeps its own order";
}

struct SettingCase {
  const char* file;
  const char* font;
  int size;
  int rightEdge;
  int spacing;
};

// A damaged value leaves the editor's own default (Courier New, 10, 80, 0).
TEST_F(IdeParts, SettingsApplyOnlyGoodValues) {
  const SettingCase cases[] = {
      {"Font-Name=Consolas\r\nFont-Size=12\r\nRightEdge=100\r\nExtraLineSpacing=2\r\n", "Consolas", 12, 100, 2},
      {"Font-Size=twelve\r\nRightEdge=\r\nExtraLineSpacing=-4\r\n", nullptr, 0, 80, 0},
      {"Font-Size=99999999999999\r\nRightEdge=8 0\r\nExtraLineSpacing=1e3\r\n", nullptr, 0, 80, 0},
      {"Font-Size= 9 \r\nRightEdge=+70\r\n", nullptr, 9, 70, 0},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.file);
    Write("qelide.exe.ini", c.file);
    TfSettings settings(ProgramPath() + u".ini");
    settings.Load();
    editor::TCustomCodeEdit edit(nullptr);
    const String defaultFont = edit.GetFont().Name();
    const int defaultSize = edit.GetFont().Size();
    settings.ApplyTo(edit);
    EXPECT_EQ(edit.GetFont().Name(), c.font ? toolkit::FromUtf8(c.font) : defaultFont);
    EXPECT_EQ(edit.GetFont().Size(), c.size ? c.size : defaultSize);
    EXPECT_EQ(edit.RightEdge(), c.rightEdge);
    EXPECT_EQ(edit.ExtraLineSpacing(), c.spacing);
  }
}

TEST_F(IdeParts, SettingsStoreTheFourKeys) {
  editor::TCodeEditorOptionsContainer options(nullptr);
  options.Font().SetName(u"Lucida Console");
  options.Font().SetSize(11);
  options.RightEdge = 72;
  options.ExtraLineSpacing = 3;
  TfSettings settings(ProgramPath() + u".ini");
  settings.Store(options);
  const std::string file = Read("qelide.exe.ini");
  for (const char* line : {"Font-Name=Lucida Console", "Font-Size=11", "RightEdge=72", "ExtraLineSpacing=3"})
    EXPECT_NE(file.find(line), std::string::npos) << line << " in " << file;
}

// The dialog's boxes take any number: what the tabs take is cut to the
// ranges the settings keep, so the next start reads the same values.
class OptionsAnswer : public toolkit::Object {
public:
  void Answer() {
    for (toolkit::Form* form : toolkit::AllForms()) {
      auto* dialog = dynamic_cast<editor::TfmEditorOptionsDialog*>(form);
      if (!dialog || !dialog->Visible()) continue;
      dialog->eRightEdge->SetText(rightEdge);
      dialog->eLineSpacing->SetText(spacing);
      dialog->btnOk->Click();
    }
  }
  String rightEdge, spacing;
};

TEST_F(IdeParts, OptionsBeyondTheSettingsRangesAreCutToThem) {
  const struct {
    const char16_t* rightEdge;
    const char16_t* spacing;
    int keptEdge;
    int keptSpacing;
  } cases[] = {{u"5000", u"500", 1024, 100}, {u"-3", u"-1", 0, 0}, {u"120", u"4", 120, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(toolkit::ToUtf8(c.rightEdge));
    TfIDE& form = Start();
    OptionsAnswer answer;
    answer.rightEdge = c.rightEdge;
    answer.spacing = c.spacing;
    toolkit::Thread::Queue(toolkit::ThreadMethod(&answer, &OptionsAnswer::Answer));
    form.aOptions->Execute();
    toolkit::Thread::RemoveQueuedEvents(&answer);
    EXPECT_EQ(form.ActiveEditor()->RightEdge(), c.keptEdge);
    EXPECT_EQ(form.ActiveEditor()->ExtraLineSpacing(), c.keptSpacing);
    TfIDE& next = Start();
    EXPECT_EQ(next.ActiveEditor()->RightEdge(), c.keptEdge) << "the next start";
    EXPECT_EQ(next.ActiveEditor()->ExtraLineSpacing(), c.keptSpacing);
  }
}

// Settings that could not be read are not written over: Options OK would
// otherwise leave a file of the four keys alone. Once the file can be read
// again, the keys join what it holds.
TEST_F(IdeParts, AnUnreadableSettingsFileIsReportedAndNeverOverwritten) {
  const std::string held = "Theme=dark\r\nFont-Size=12\r\n";
  Write("qelide.exe.ini", held);
  editor::TCodeEditorOptionsContainer options(nullptr);
  options.RightEdge = 72;
  options.Font().SetSize(11);
  TfSettings settings(ProgramPath() + u".ini");
  {
    UnreadableFile locked(folder_ / "qelide.exe.ini");
    ASSERT_TRUE(locked.Unreadable());
    TfIDE& form = Start();
    EXPECT_EQ(backend->ShownMessages().size(), 1u) << "reported at start";
    for (const auto& shown : backend->ShownMessages())
      EXPECT_NE(shown.text.find(u"qelide.exe.ini"), String::npos) << toolkit::ToUtf8(shown.text);
    EXPECT_EQ(form.ActiveEditor()->RightEdge(), 80) << "the editor's own default";
    EXPECT_ANY_THROW(settings.Load());
    EXPECT_ANY_THROW(settings.Store(options));
  }
  EXPECT_EQ(Read("qelide.exe.ini"), held);
  settings.Store(options);
  const std::string file = Read("qelide.exe.ini");
  for (const char* line : {"Theme=dark", "RightEdge=72", "Font-Size=11"})
    EXPECT_NE(file.find(line), std::string::npos) << line << " in " << file;
}

// A settings file or recent list that cannot be written (here a folder
// stands in their place) is reported: the settings at once, the recent list
// once until it can be written again.
TEST_F(IdeParts, SettingsAndRecentListsThatCannotBeWrittenAreReported) {
  std::filesystem::create_directories(folder_ / "qelide.exe.ini");
  std::filesystem::create_directories(folder_ / "qelide.exe.log");
  editor::TCodeEditorOptionsContainer options(nullptr);
  TfSettings settings(ProgramPath() + u".ini");
  EXPECT_THROW(settings.Store(options), toolkit::FileStreamError);

  TfIDE& form = Start();
  form.OpenFile(Write("a.qel", ""));
  form.OpenFile(Write("b.qel", ""));
  ASSERT_EQ(backend->ShownMessages().size(), 1u);
  EXPECT_EQ(backend->ShownMessages()[0].text, u"Cannot create file \"" + ProgramPath() + u".log\".");
  std::filesystem::remove(folder_ / "qelide.exe.log");
  form.OpenFile(Write("c.qel", ""));
  EXPECT_NE(Read("qelide.exe.log").find("c.qel"), std::string::npos);
  std::filesystem::remove(folder_ / "qelide.exe.log");
  std::filesystem::create_directories(folder_ / "qelide.exe.log");
  form.OpenFile(Write("d.qel", ""));
  EXPECT_EQ(backend->ShownMessages().size(), 2u) << "a new failure is reported again";
}

// Cmd keeps both quoted paths when the whole command is quoted once more.
TEST(ExternalRuns, QuoteTheRunnerAndTheScript) {
  const String folder = u"C:\\Program Files\\Qel\\";
  const String script = u"D:\\my scripts\\a.qel";
  EXPECT_EQ(toolkit::ToUtf8(ExternalRunParameters(TfExternalRunner::kAnsi, folder, script)),
            "/K \"\"C:\\Program Files\\Qel\\Qel.exe\" \"D:\\my scripts\\a.qel\" -v\"");
  EXPECT_EQ(toolkit::ToUtf8(ExternalRunParameters(TfExternalRunner::kUnicode, folder, script)),
            "/K \"\"C:\\Program Files\\Qel\\Qelu.exe\" \"D:\\my scripts\\a.qel\" -v\"");
  EXPECT_EQ(toolkit::ToUtf8(ExternalRunParameters(TfExternalRunner::kUnicodeKeys, folder, script)),
            "/K \"\"C:\\Program Files\\Qel\\Qelu.exe\" \"D:\\my scripts\\a.qel\" -v -key:key_cn.ini\"");
}

// The name travels in UTF-16 (a name outside the ANSI code page survives),
// the block sized for it and its two terminators.
TEST(HandOff, TheBlockIsAWideDropOfOneName) {
  const String path = u"C:\\\u811a\u672c\\a.qel";
  const std::vector<std::uint8_t> block = HandOffBlock(path);
  ASSERT_EQ(block.size(), 24 + (path.size() + 2) * 2);
  const auto word = [&](size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, block.data() + offset, 4);
    return value;
  };
  EXPECT_EQ(word(0), 24u) << "pFiles";
  EXPECT_EQ(word(4), 0u) << "pt.x";
  EXPECT_EQ(word(8), 0u) << "pt.y";
  EXPECT_EQ(word(12), 0u) << "fNC";
  EXPECT_EQ(word(16), 1u) << "fWide";
  EXPECT_EQ(word(20), 0u);
  String name;
  for (size_t at = 24; block[at] || block[at + 1]; at += 2) name += char16_t(block[at] | block[at + 1] << 8);
  EXPECT_EQ(name, path);
  EXPECT_EQ(word(block.size() - 4), 0u) << "the name's end and the list's end";
}

}  // namespace

namespace {

TEST_F(IdeParts, TheCrashLogKeepsTheLastMessage) {
  WriteCrashLog(ProgramPath(), std::runtime_error("first"));
  WriteCrashLog(ProgramPath(), toolkit::InvalidOperation(u"second failure"));
  EXPECT_EQ(Read("qelide.exe.error.log"), "second failure");
}

}  // namespace

}  // namespace ide_parts_test
