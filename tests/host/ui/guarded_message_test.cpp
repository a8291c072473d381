// The IDE's guard on a form's message callback: it hears only its own
// window's messages, never re-enters itself, and hears the next message
// after it raised.
#include "host/ui/form_library.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class UiGuardedMessages : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    host::ui::SetGuardedFormMessages(true);
  }
  void TearDown() override {
    host::ui::SetGuardedFormMessages(false);
    UiTest::TearDown();
  }
};

// show(256) starts the loop state without showing: the main form's
// callback would otherwise hear the second form's message first.
TEST_F(UiGuardedMessages, OnlyItsOwnMessagesNeverNestedAndAgainAfterARaise) {
  std::string output;
  {
    Watchdog watchdog(kPatience);
    output = Run(kPrologue +
                 "var heard = 0;\n"
                 "var nested = 0;\n"
                 "qel onmsg(w, m, wp, lp)\n"
                 "  if m = 0x8024 then nested += 1; end if;\n"
                 "  if m = 0x8023 then\n"
                 "    heard += 1;\n"
                 "    send(w, 0x8024, 0, 0);\n"
                 "    if heard = 1 then raise \"first fails\"; end if;\n"
                 "  end if;\n"
                 "  return 0;\n"
                 "end qel;\n"
                 "var f = ui.form(\"Guarded\", onmsg: onmsg.@toCallback(type: \"uiuuvi\", ptr: true));\n"
                 "var second = ui.form(\"Second\");\n"
                 "f.show(256);\n"
                 "post(f.hwnd(), 0x8023, 0, 0);\n"
                 "try ui.delay(0, true); except ?. @; end try;\n"
                 "post(f.hwnd(), 0x8023, 0, 0);\n"
                 "post(second.hwnd(), 0x8023, 0, 0);\n"
                 "ui.delay(0, true);\n"
                 "?. \"heard \" & heard & \", nested \" & nested;\n");
  }
  EXPECT_EQ(output, "first fails\r\nheard 2, nested 0\r\n");
}

}  // namespace
}  // namespace ui_test
