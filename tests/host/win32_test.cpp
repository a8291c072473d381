// Native calls into the system's libraries under Wine: kernel32, user32 and
// msvcrt, stdcall and cdecl exports, callbacks called by the system, and the
// thunk's own bytes in the 32-bit build.
#include <windows.h>

#include <cstring>

#include "host/native_callback.h"
#include "host/native_function.h"
#include "host_fixture.h"
#include "runtime/sys/sys_util.h"
#include "runtime/tree/function.h"
#include "runtime/tree/value_node.h"

using namespace runtime;

namespace {

// Each test runs its script through the host fixture's Run, which returns the printed lines, each
// ended by CR LF, or "error: " and the raised text when the script fails, as the raising callback
// test expects.
class Win32 : public HostTest {};

#ifdef QEL_ANSI
// The name of the export follows the build's text width: a QEL_ANSI build asks for the A form, any
// other for the W form.
const std::string kModuleFileName = "GetModuleFileNameA";
#else
const std::string kModuleFileName = "GetModuleFileNameW";
#endif

TEST_F(Win32, CallsSystemExports) {
  const struct {
    const char* name;
    const char* script;
    const char* shown;
  } cases[] = {
      {"lstrlenW", "?. \"kernel32.dll\".GetApi(\"lstrlenW\", \"wi\").call(\"hello\");", "5"},
      {"lstrlenA", "?. \"kernel32.dll\".GetApi(\"lstrlenA\", \"ai\").call(\"hello!\");", "6"},
      {"wsprintfW, cdecl with varargs",
       "var b = \" \".x(64);\n"
       "var n = \"user32.dll\".GetApi(\"wsprintfW\", \"pwiii\").call(b, \"%d|%d|%d\", 7, -9, 11);\n"
       "?. n & \" \" & \"kernel32.dll\".GetApi(\"lstrcpynW\", \"ppiw\").call(b, b, n + 1);",
       "7 7|-9|11"},
  };
  // In the wsprintfW case, "7|-9|11" is 7 characters, so n is 7, and lstrcpynW, given room for n +
  // 1, copies those 7 and the terminator into b, which prints as "7 7|-9|11".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every printed line ends with CR LF, so the expected text gets one appended.
    EXPECT_EQ(Run(std::string(c.script) + "\n"), std::string(c.shown) + "\r\n");
  }
}

// DoGetApi is called directly with a name that carries no W or A, and the address it finds must be
// that of user32's MessageBoxW.
TEST_F(Win32, MessageBoxIsFoundAsMessageBoxW) {
  CValueList* args = new CValueList();
  args->Add(new CValue(nullptr, [] { Value v; v.SetText(QT("MessageBox")); return v; }()));
  args->Add(new CValue(nullptr, [] { Value v; v.SetText(QT("iwwii")); return v; }()));
  CValue receiver(nullptr, [] { Value v; v.SetText(QT("user32.dll")); return v; }());
  Value result;
  // The context and the argument list are counted objects, let go of with Release at the end
  // rather than deleted.
  auto* context = new RecordingContext();
  host::DoGetApi(*context, &receiver, args, result);
  host::CNativeFunction* function = host::NativeFunctionOf(result);
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function->Address(),
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "MessageBoxW")));
  // The result holds the native function; it is cleared before the argument list and the context
  // let go of their counts.
  result.Clear();
  args->Release();
  context->Release();
}

// name and shared start as the same 260 blanks; afterwards name is still 260 long and shared still
// equals 260 blanks, so the call wrote into name's text alone, and its first n characters hold a
// path containing "host".
TEST_F(Win32, ModuleFileNameFillsATextOfBlanksInPlace) {
  const std::string script = "var name = \" \".x(260);\n"
                             "var shared = name;\n"
                             "var n = \"kernel32.dll\".GetApi(\"" + kModuleFileName + "\", \"ipii\").call(0, name, 260);\n"
                             "?. name.length() & \" \" & (shared = \" \".x(260)) & \" \" & "
                             "(name.substr(0, n).lower().subpos(\"host\") > 0);\n";
  EXPECT_EQ(Run(script), "260 True True\r\n");
}

// The STATIC window titled "qel" gives EnumWindows at least one top-level window to report.
const std::string kEnumWindows = "var enumWindows = \"user32.dll\".GetApi(\"EnumWindows\", \"cii\");\n"
                                 "\"user32.dll\".GetApi(\"CreateWindowExW\", \"iwwiiiiiiiiiu\").call"
                                 "(0, \"STATIC\", \"qel\", 0, 0, 0, 10, 10, 0, 0, 0, 0);\n";

// The callback returns its data, 1, so the enumeration goes on, and count ends above zero.
TEST_F(Win32, EnumWindowsCallsAScriptCallback) {
  EXPECT_EQ(Run(kEnumWindows +
                "var count = 0;\n"
                "qel counted(window, data) count += 1; return data; end qel;\n"
                "enumWindows(counted.@toCallback(type: \"uuvi\"), 1);\n"
                "?. count > 0;\n"),
            "True\r\n");
}

// The raise inside the system's callback ends the script, so "not reached" is never printed and
// the output is only the error text, without CR LF.
TEST_F(Win32, ARaisingEnumWindowsCallbackStopsTheScript) {
  EXPECT_EQ(Run(kEnumWindows +
                "qel failing(window, data) raise \"window callback failed\"; end qel;\n"
                "enumWindows(failing.@toCallback(type: \"uuvi\"), 1);\n"
                "?. \"not reached\";\n"),
            "error: window callback failed");
}

// A second window makes sure the callback is called more than once; setting cb to 0 inside it
// drops the script's hold on the callback while EnumWindows still calls it, yet every window is
// still visited and EnumWindows returns 1.
TEST_F(Win32, AnEnumWindowsCallbackThatLetsGoOfItselfIsCalledToTheEnd) {
  EXPECT_EQ(Run(kEnumWindows +
                "\"user32.dll\".GetApi(\"CreateWindowExW\", \"iwwiiiiiiiiiu\").call"
                "(0, \"STATIC\", \"qel2\", 0, 0, 0, 10, 10, 0, 0, 0, 0);\n"
                "var count = 0;\n"
                "var cb = 0;\n"
                "qel counted(window, data) count += 1; cb = 0; return 1; end qel;\n"
                "cb = counted.@toCallback(type: \"uuvi\");\n"
                "?. enumWindows(cb, 0) & \" \" & (count > 1) & \" \" & cb;\n"),
            "1 True 0\r\n");
}

// CallWindowProcW calls the thunk with 1, 2, 3 and 4, so the lambda gives 1 * 1000 + 2 * 100 + 3 *
// 10 + 4 = 1234.
TEST_F(Win32, AThunkAddressIsCalledByTheSystem) {
  EXPECT_EQ(Run("var proc = ((w, m, a, b) -> w * 1000 + m * 100 + a * 10 + b).@toCallback(type: \"iiiivi\", ptr: true);\n"
                "var call = \"user32.dll\".GetApi(\"CallWindowProcW\", \"iiiiii\");\n"
                "?. call(proc, 1, 2, 3, 4);\n"),
            "1234\r\n");
}

// A cdecl caller: the comparator's unread letter "c" makes a thunk that
// leaves the arguments to it.
TEST_F(Win32, MsvcrtQsortSortsWithACdeclComparator) {
  // unit is the size of one Char, so qsort sorts the text's characters in place; each pass sorts a
  // fresh copy of letters, which stays "dbeca", and makes its own callback.
  EXPECT_EQ(Run("var qsort = \"msvcrt.dll\".GetApi(\"qsort\", \"pnncv\");\n"
                "var memcmp = \"msvcrt.dll\".GetApi(\"memcmp\", \"nnni\");\n"
                "var unit = " + std::to_string(sizeof(Char)) + ";\n"
                "var letters = \"dbeca\";\n"
                "qel compare(a, b) return memcmp(a, b, unit); end qel;\n"
                "for i = 1 to 2 loop\n"
                "  var text = letters;\n"
                "  qsort(text, text.length(), unit, compare.@toCallback(type: \"uuci\"));\n"
                "  ?. text & \" \" & letters;\n"
                "end loop;\n"),
            "abcde dbeca\r\nabcde dbeca\r\n");
}

// The comparator drops the script's hold on itself on its first call, yet qsort keeps calling it
// until the text is sorted.
TEST_F(Win32, AMsvcrtComparatorThatLetsGoOfItselfSortsToTheEnd) {
  EXPECT_EQ(Run("var qsort = \"msvcrt.dll\".GetApi(\"qsort\", \"pnncv\");\n"
                "var memcmp = \"msvcrt.dll\".GetApi(\"memcmp\", \"nnni\");\n"
                "var unit = " + std::to_string(sizeof(Char)) + ";\n"
                "var text = \"dbeca\";\n"
                "var cb = 0;\n"
                "qel compare(a, b) cb = 0; return memcmp(a, b, unit); end qel;\n"
                "cb = compare.@toCallback(type: \"uuci\");\n"
                "qsort(text, text.length(), unit, cb);\n"
                "?. text & \" \" & cb;\n"),
            "abcde 0\r\n");
}

#if defined(_M_IX86) || defined(__i386__)
// Only in the 32-bit build: a byte at 0, the callback's own address at 1, a byte at 5, a target at
// 6, a byte at 10 and the count of removed argument bytes at 11; the two cases with 0 are "ii" and
// the cdecl "uuci".
TEST_F(Win32, AThunkRemovesTheArgumentsOfItsSignature) {
  const struct {
    const char16_t* type;
    uint16_t removed;
  } cases[] = {{u"iii", 4}, {u"ii", 0}, {u"uuvi", 8}, {u"iiiivi", 16}, {u"uuci", 0}};
  // The value takes its own count on the function, so the Release that follows leaves
  // functionValue as its only holder.
  auto* context = new RecordingContext();
  auto* function = new CFunction(nullptr);
  Value functionValue;
  functionValue.SetCountedObject(function);
  function->Release();
  for (const auto& c : cases) {
    auto* callback = new host::CNativeCallback(TextFromUtf16(c.type));
    callback->Bind(functionValue, nullptr, *context);
    const auto* code = static_cast<const unsigned char*>(callback->Thunk());
    uint32_t object, target;
    uint16_t removed;
    // memcpy reads the fields byte by byte at offsets that are not aligned.
    std::memcpy(&object, code + 1, 4);
    std::memcpy(&target, code + 6, 4);
    std::memcpy(&removed, code + 11, 2);
    EXPECT_EQ(code[0], 0xB8);
    EXPECT_EQ(object, reinterpret_cast<uint32_t>(callback));
    EXPECT_EQ(code[5], 0xE8);
    EXPECT_EQ(code[10], 0xC2);
    EXPECT_EQ(removed, c.removed) << Narrow(TextFromUtf16(c.type));
    callback->Release();
  }
  context->Release();
}
#endif

}  // namespace
