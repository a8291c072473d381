// Keys and characters through the window messages: bindings, the
// character that follows a bound key, and Alt with the numeric keypad.
#include <gtest/gtest.h>

#include "code_edit_fixture.h"
#include "toolkit/headless/headless_backend.h"

namespace code_edit_keys_test {

using namespace editor;
using toolkit::msg::Character;
using toolkit::msg::KeyDown;
using toolkit::msg::KeyUp;

namespace {

constexpr std::uintptr_t kVkLeft = 0x25;
constexpr std::uintptr_t kVkReturn = 0x0D;
constexpr std::uintptr_t kVkMenu = 0x12;
// The keypad digit keys are kVkNumpad0 plus the digit.
constexpr std::uintptr_t kVkNumpad0 = 0x60;

class CodeEditKeysTest : public CodeEditTest {
 protected:
  void Type(const char* text) {
    for (const char* p = text; *p; ++p) edit->Perform(Character, static_cast<unsigned char>(*p));
  }
  // Sends each digit's key down and key up while Alt is held. It then releases Alt and sends the
  // Alt key-up, which ends the number. For example, {9, 6, 0} gives 960, which is U+03C0.
  void AltKeypad(std::initializer_list<int> digits) {
    backend->SetShiftState(toolkit::ssAlt);
    for (int d : digits) {
      edit->Perform(KeyDown, kVkNumpad0 + static_cast<std::uintptr_t>(d));
      edit->Perform(KeyUp, kVkNumpad0 + static_cast<std::uintptr_t>(d));
    }
    backend->SetShiftState(0);
    edit->Perform(KeyUp, kVkMenu);
  }
};

TEST_F(CodeEditKeysTest, CharactersTypeAndBoundKeysRunTheirCommands) {
  Load("|");
  Type("ab");
  // Left moves the caret between "a" and "b", and Return breaks the line there.
  edit->Perform(KeyDown, kVkLeft);
  edit->Perform(KeyDown, kVkReturn);
  EXPECT_EQ(Marked(), "a\n|b");
  backend->SetShiftState(toolkit::ssCtrl);
  // Ctrl+Z undoes the line break as one step.
  edit->Perform(KeyDown, 'Z');
  backend->SetShiftState(0);
  EXPECT_EQ(Marked(), "a|b");
}

TEST_F(CodeEditKeysTest, TheCharacterAfterABoundKeyIsDropped) {
  Load("|");
  edit->Perform(KeyDown, kVkReturn);
  // The '\r' character that follows the bound Return key is dropped. The next 'x' is typed
  // normally.
  edit->Perform(Character, '\r');
  Type("x");
  EXPECT_EQ(Marked(), "\nx|");
}

TEST_F(CodeEditKeysTest, OnKeyPressMaySwallowACharacter) {
  struct Probe {
    void Press(toolkit::Object*, toolkit::Char& key) {
      // Setting the character to 0 swallows it, so only "ab" reaches the text.
      if (key == u'q') key = 0;
    }
  } probe;
  edit->OnKeyPress = toolkit::KeyPressEvent(&probe, &Probe::Press);
  Load("|");
  Type("aqb");
  EXPECT_EQ(Marked(), "ab|");
}

TEST_F(CodeEditKeysTest, AltAndTheKeypadTypeACharacterNumber) {
  Load("|");
  AltKeypad({9, 6, 0});
  edit->Perform(Character, '?');  // the system's own translation is dropped
  EXPECT_EQ(edit->Text(), u"\u03C0");
  // Below 256, past the digit bound, or a surrogate: nothing is typed.
  AltKeypad({6, 5});
  AltKeypad({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  // 55296 is 0xD800, a surrogate, so it is refused.
  AltKeypad({5, 5, 2, 9, 6});
  EXPECT_EQ(edit->Text(), u"\u03C0");
  // Eight digits, five of them leading zeros, type nothing even though the value is 960.
  AltKeypad({0, 0, 0, 0, 0, 9, 6, 0});
  EXPECT_EQ(edit->Text(), u"\u03C0");
  AltKeypad({6, 5, 5, 3, 5});
  EXPECT_EQ(edit->Text(), u"\u03C0");
  // 65535 is refused, but 65533 is typed as U+FFFD.
  AltKeypad({6, 5, 5, 3, 3});
  EXPECT_EQ(edit->Text(), u"\u03C0\uFFFD");
}

TEST_F(CodeEditKeysTest, FocusRunsTheFocusCommands) {
  struct Probe {
    std::vector<int> seen;
    void Done(toolkit::Object*, TCodeEditorCommand& command, toolkit::Char&, const void*) { seen.push_back(command); }
  } probe;
  edit->OnCommandDone = TCodeCommandEvent(&probe, &Probe::Done);
  form->SetVisible(true);
  edit->SetFocus();
  // Gaining focus reports exactly one command, number 480, through OnCommandDone, and the backend
  // then holds a caret.
  EXPECT_EQ(probe.seen, (std::vector<int>{480}));
  EXPECT_NE(backend->Caret(), nullptr);
}

TEST_F(CodeEditKeysTest, AFinishedCompositionTypesItsTextOnce) {
  Load("a|b");
  form->SetVisible(true);
  edit->SetFocus();
  // The composition is placed at the caret, in the editor's font.
  const toolkit::Point caret = edit->RowColumnToPixels({2, 1});
  EXPECT_EQ(backend->ImePlace().window, edit->Handle());
  EXPECT_EQ(backend->ImePlace().point, caret);
  EXPECT_EQ(backend->ImePlace().fontName, u"Courier New");
  backend->SetImeResult(u"\u65E5\u672C");
  // The finished result inserts both characters at the caret, leaving the caret at column 4.
  edit->Perform(toolkit::msg::ImeComposition, 0, 0x0800);
  EXPECT_EQ(edit->Text(), u"a\u65E5\u672Cb");
  EXPECT_EQ(edit->CaretX(), 4);
  edit->Perform(0x0286, 0x65E5);  // its characters one by one
  EXPECT_EQ(edit->Text(), u"a\u65E5\u672Cb");
  // A composition still under way types nothing.
  edit->Perform(toolkit::msg::ImeComposition, 0, 0x0008);
  EXPECT_EQ(edit->Text(), u"a\u65E5\u672Cb");
  // The input-method place follows the caret to column 4.
  EXPECT_EQ(backend->ImePlace().point, edit->RowColumnToPixels({4, 1}));
  // One undo removes the whole composed text.
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"ab");
}

}  // namespace

}  // namespace code_edit_keys_test
