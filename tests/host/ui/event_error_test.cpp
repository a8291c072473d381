// A script error raised in a form's event while a "ui" call dispatches the
// form's messages is raised by that call, reaches the script's try there,
// and is not left for a later call.
#include "ui_fixture.h"

namespace ui_test {
namespace {

class UiEventError : public UiTest {};

TEST_F(UiEventError, TheCallThatRanTheEventRaisesIt) {
  const struct {
    const char* name;
    const char* script;
  } cases[] = {
      {"form: once shown, the main form's event hears a new form's messages",
       "var failing = false;\n"
       "qel onmsg(w, m, wp, lp) if failing then raise \"event failed\"; end if; end qel;\n"
       "var f = ui.form(\"Main\", 200, 100, onmsg: onmsg.@toCallback(type: \"uiuuvi\", ptr: true));\n"
       "f.show(0);\n"
       "failing = true;\n"
       "try\n"
       "  ui.form(\"Second\", 200, 100);\n"
       "  ?. \"not reached\";\n"
       "except\n"
       "  ?. \"caught: \" & @;\n"
       "end try;\n"
       "failing = false;\n"},
      {"show",
       "var failing = false;\n"
       "qel onmsg(w, m, wp, lp) if failing then raise \"event failed\"; end if; end qel;\n"
       "var f = ui.form(\"Failing\", 200, 100, onmsg: onmsg.@toCallback(type: \"uiuuvi\", ptr: true));\n"
       "failing = true;\n"
       "try\n"
       "  f.show();\n"
       "  ?. \"not reached\";\n"
       "except\n"
       "  ?. \"caught: \" & @;\n"
       "end try;\n"
       "failing = false;\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Watchdog watchdog(kPatience);
    EXPECT_EQ(Run(kPrologue + c.script + "?. \"later: \" & isWindow(0);\n"),
              "caught: event failed\r\nlater: 0\r\n");
    StartNextRun();
  }
}

}  // namespace
}  // namespace ui_test
