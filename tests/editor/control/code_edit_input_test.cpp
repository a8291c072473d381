// Input that reaches the text or the host: typing over a line selection,
// the character after a key-down a handler swallowed, the word case
// commands, and the events of a drop and of presses in the gutter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_edit_fixture.h"
#include "toolkit/headless/headless_backend.h"

namespace code_edit_input_test {

using namespace editor;

namespace {

class CodeEditInputTest : public CodeEditTest {
 protected:
  void Type(const char* text) {
    for (const char* p = text; *p; ++p) edit->Perform(toolkit::msg::Character, static_cast<unsigned char>(*p));
  }
};

// The typed word takes the selected lines' place as one line.
TEST_F(CodeEditInputTest, TypingOverALineSelectionMakesOneLineOfTheWord) {
  struct Case {
    const char* what;
    const char* marked;
    const char* typed;
  };
  const Case cases[] = {
      {"lines in the middle", "one\n{two\nthr|ee\nfour", "one\nxy|\nfour"},
      {"lines up to the last", "one\n{two\nthr|ee", "one\nxy|"},
      {"every line", "{one\ntw|o", "xy|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit->SetSelectionMode(smLine);
    Load(c.marked);
    const toolkit::String original = edit->Text();
    Type("xy");
    EXPECT_EQ(Marked(), c.typed);
    while (edit->CanUndo()) edit->Undo();
    EXPECT_EQ(edit->Text(), original);
  }
  edit->SetSelectionMode(smNormal);
}

// "A" is unbound, so its character follows; a handler that swallows the
// key-down leaves nothing of the Left key's handling behind.
TEST_F(CodeEditInputTest, AKeyDownSwallowedByAHandlerLetsItsCharacterThrough) {
  struct Swallow {
    void KeyDown(toolkit::Object*, std::uint16_t& key, toolkit::ShiftState) {
      if (key == 'A') key = 0;
    }
  } swallow;
  edit->KbdHandler().KeyDownChain.Add(TKeyEvent(&swallow, &Swallow::KeyDown));
  Load("b|");
  edit->Perform(toolkit::msg::KeyDown, 0x25);  // Left: bound, and sends no character
  edit->Perform(toolkit::msg::KeyDown, 'A');
  edit->Perform(toolkit::msg::Character, 'a');
  EXPECT_EQ(Marked(), "a|b");
}

TEST_F(CodeEditInputTest, AWordCaseCommandSelectsTheWordAlsoWhenNothingChanges) {
  Load("say he|llo");
  edit->RunCommand(ecLowerCase);
  EXPECT_EQ(edit->SelectedText(), u"hello");
  EXPECT_EQ(edit->CaretXY(), (BufferPos{10, 1}));
  EXPECT_FALSE(edit->CanUndo()) << "nothing to undo";
  Load("say he|llo");
  edit->RunCommand(ecUpperCase);
  EXPECT_EQ(Marked(), "say {HELLO|");
}

TEST_F(CodeEditInputTest, ATextDropFiresTheInheritedDropEventFirst) {
  struct Probe {
    TCustomCodeEdit* edit = nullptr;
    std::vector<std::string> texts;
    void Dropped(toolkit::Object*, toolkit::Object*, int, int) { texts.push_back(toolkit::ToUtf8(edit->Text())); }
  } probe{edit.get(), {}};
  edit->OnDragDrop = toolkit::DragDropEvent(&probe, &Probe::Dropped);
  TCustomCodeEdit other(nullptr);
  other.SetParent(form.get());
  other.SetText(u"xy");
  other.SetSelection({1, 1}, {3, 1});
  Load("ab|");
  toolkit::Control& target = *edit;
  const int x = edit->Gutter().Width() + 2 + 2 * edit->CharWidth();
  target.DragDrop(&other, x, 1);
  EXPECT_EQ(edit->Text(), u"abxy");
  ASSERT_EQ(probe.texts.size(), 1u);
  EXPECT_EQ(probe.texts[0], "ab") << "before the text is dropped";
  other.SetSelection({1, 1}, {1, 1});
  target.DragDrop(&other, x, 1);
  EXPECT_EQ(probe.texts.size(), 2u) << "a drop without text still reaches the event";
}

// A press in the gutter is a click with every button: the right one reports
// at once, the others when released in the gutter.
TEST_F(CodeEditInputTest, GutterPressesOfEveryButtonAreReported) {
  struct Click {
    std::vector<toolkit::MouseButton> buttons;
    void Clicked(toolkit::Object*, toolkit::MouseButton button, int, int, int, TCodeEditMark*) {
      buttons.push_back(button);
    }
  } click;
  edit->OnGutterClicked = TCodeGutterClickEvent(&click, &Click::Clicked);
  Load("one\ntwo|");
  const std::uintptr_t at = toolkit::PackPoint(5, edit->LineHeight() + 2);
  edit->Perform(toolkit::msg::MButtonDown, toolkit::mkMButton, at);
  EXPECT_TRUE(click.buttons.empty()) << "the middle button reports on release";
  edit->Perform(toolkit::msg::MButtonUp, 0, at);
  edit->Perform(toolkit::msg::RButtonDown, toolkit::mkRButton, at);
  edit->Perform(toolkit::msg::RButtonUp, 0, at);
  edit->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, at);
  edit->Perform(toolkit::msg::LButtonUp, 0, at);
  const std::vector<toolkit::MouseButton> expected = {toolkit::MouseButton::Middle, toolkit::MouseButton::Right,
                                                      toolkit::MouseButton::Left};
  EXPECT_EQ(click.buttons, expected);
}

}  // namespace

}  // namespace code_edit_input_test
