// Kit windows: class names, creation order, the order in which a message is
// offered, appearance read back from the system, and the lifetime of a
// control whose window goes while it is in use.
#include <vector>

#include "kit_fixture.h"

using namespace runtime;

namespace kit_test {
namespace {

// Each test starts and ends through KitTest, which resets the kit state and destroys the thread's
// leftover kit windows.
class KitWindow : public KitTest {};

// Client bounds given as left, top, right and bottom, so a child 100 wide and 30 high.
const RECT kButtonBounds{10, 10, 110, 40};

TEST_F(KitWindow, ParentsAreMadeFirstAndClassesAreNamedAfterTheKind) {
  // Held releases each creation reference when the test's scope ends.
  Held<TKitForm> form(NewHiddenForm(QT("Classes")));
  Held<TKitSystemControl> button(NewSystemControl(*form, "Button", L"BUTTON", QT("Press"), kButtonBounds));
  Held<TKitSystemControl> label(NewSystemControl(*form, "Label", L"STATIC", QT("Text"), {10, 50, 110, 70}));
  // The class name comes from the kind string passed at creation, not from the system class, and
  // can be read before any window exists.
  EXPECT_EQ(KitClassName(*form), "obj_Form");
  // Asking for the button's window makes its parent form's window first, then the button under it.
  ASSERT_TRUE(CreateControlWindow(*button));
  ASSERT_NE(form->Window(), nullptr);
  EXPECT_EQ(ClassOf(form->Window()), L"obj_Form");
  EXPECT_EQ(ClassOf(button->Window()), L"obj_Button");
  EXPECT_EQ(::GetParent(button->Window()), form->Window());
  // The form made its other children after itself.
  ASSERT_NE(label->Window(), nullptr);
  EXPECT_EQ(ClassOf(label->Window()), L"obj_Label");
  // The system class does the default processing: the button knows its text.
  wchar_t text[16] = {};
  ::GetWindowTextW(button->Window(), text, 16);
  // The system class behind obj_Button handles the text and check messages. The text given at
  // creation therefore reads back, and BM_GETCHECK answers unchecked.
  EXPECT_EQ(std::wstring(text), L"Press");
  EXPECT_EQ(::SendMessageW(button->Window(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // A child of a parent without a window is not made alone.
  Held<TKitSystemControl> orphan(new TKitSystemControl("Button", L"BUTTON", QT("Alone")));
  EXPECT_FALSE(CreateControlWindow(*orphan));
  DestroyControl(*form);
  // Destroying the form destroys the button's window with it and empties its child list. The
  // button, still held, keeps a null window.
  EXPECT_EQ(button->Window(), nullptr);
  EXPECT_EQ(form->Children().size(), 0u);
}

// A form refused at its creation takes its children with it: no window
// stays behind, and the control goes without a fault.
TEST_F(KitWindow, ARefusedCreationFailsAndLeavesNoWindow) {
  Held<TKitForm> form(NewHiddenForm(QT("Refused")));
  Held<TKitSystemControl> button(NewSystemControl(*form, "Button", L"BUTTON", QT("Press"), kButtonBounds));
  // RefuseCreation answers -1 at the form's WM_CREATE, so making the button fails at its parent.
  // Both controls keep null windows, and the thread has no kit windows left.
  SetOnMessage(*form, &RefuseCreation, nullptr);
  EXPECT_FALSE(CreateControlWindow(*button));
  EXPECT_EQ(form->Window(), nullptr);
  EXPECT_EQ(button->Window(), nullptr);
  EXPECT_EQ(KitWindowCount(), 0);
  DestroyControl(*form);
  EXPECT_EQ(form->Children().size(), 0u);
}

// Records the order in which one sent message was offered to the main form's event, the control's
// own event and its handler. Each of these claims just one message number.
struct Offer {
  std::vector<std::string> seen;
  UINT claimedByMain = 0;
  UINT claimedByOwn = 0;
};

// Global because a handler added with AddHandler gets no data pointer, unlike the message events.
Offer* offer = nullptr;

bool MainOnMessage(void* data, TKitControl&, TKitMessage& message) {
  // Only messages from WM_USER up are recorded. A claim sets the result and stops the offer there,
  // as the cases show.
  if (message.message < WM_USER) return false;
  auto& o = *static_cast<Offer*>(data);
  o.seen.push_back("main");
  if (message.message != o.claimedByMain) return false;
  message.result = 11;
  return true;
}

bool OwnOnMessage(void* data, TKitControl&, TKitMessage& message) {
  if (message.message < WM_USER) return false;
  auto& o = *static_cast<Offer*>(data);
  o.seen.push_back("own");
  if (message.message != o.claimedByOwn) return false;
  message.result = 22;
  return true;
}

bool FirstHandler(TKitControl&, TKitMessage& message) {
  if (message.message < WM_USER) return false;
  offer->seen.push_back("handler");
  if (message.message != WM_USER + 5) return false;
  message.result = 33;
  return true;
}

TEST_F(KitWindow, AMessageIsOfferedToTheMainFormThenTheControlThenItsHandlers) {
  Held<TKitForm> main(NewHiddenForm(QT("Main")));
  Held<TKitForm> other(NewHiddenForm(QT("Other")));
  Offer o;
  offer = &o;
  o.claimedByMain = WM_USER + 3;
  o.claimedByOwn = WM_USER + 4;
  SetMainForm(main.get());
  SetOnMessage(*main, &MainOnMessage, &o);
  SetOnMessage(*other, &OwnOnMessage, &o);
  other->AddHandler(&FirstHandler);
  ASSERT_TRUE(CreateControlWindow(*main));
  ASSERT_TRUE(CreateControlWindow(*other));
  // running goes to SetRunningCount. At 0 the main form is skipped, so WM_USER+3 passes own and
  // handler and ends unclaimed with 0. At 1 the main form is offered first. WM_USER+6 passes all
  // three and returns 0.
  const struct {
    uint8_t running;
    UINT message;
    LRESULT result;
    std::vector<std::string> seen;
  } cases[] = {
      {0, WM_USER + 3, 0, {"own", "handler"}},
      {1, WM_USER + 3, 11, {"main"}},
      {1, WM_USER + 4, 22, {"main", "own"}},
      {1, WM_USER + 5, 33, {"main", "own", "handler"}},
      {1, WM_USER + 6, 0, {"main", "own", "handler"}},
  };
  for (const auto& c : cases) {
    // Failures are labelled by the message's offset from WM_USER.
    SCOPED_TRACE(c.message - WM_USER);
    SetRunningCount(c.running);
    o.seen.clear();
    EXPECT_EQ(::SendMessageW(other->Window(), c.message, 0, 0), c.result);
    EXPECT_EQ(o.seen, c.seen);
  }
  // Clears the global so no later handler call finds an Offer that is gone.
  offer = nullptr;
}

struct ChildSeen {
  HWND child = nullptr;
  bool seenByMain = false;
};

// Runs inside the loop and checks that message.window is the child, not the main form. PostClose
// then ends RunMessageLoop before the watchdog fires.
bool CloseOnChildMessage(void* data, TKitControl&, TKitMessage& message) {
  if (message.message != WM_USER + 8) return false;
  auto& seen = *static_cast<ChildSeen*>(data);
  seen.seenByMain = message.window == seen.child;
  PostClose(*MainForm());
  return true;
}

TEST_F(KitWindow, TheMainFormSeesAChildsMessagesWhileTheLoopRuns) {
  Held<TKitForm> main(NewForm(nullptr, QT("Main")));
  Held<TKitSystemControl> button(NewSystemControl(*main, "Button", L"BUTTON", QT("Child"), kButtonBounds));
  ChildSeen seen;
  SetOnMessage(*main, &CloseOnChildMessage, &seen);
  ASSERT_TRUE(CreateControlWindow(*main));
  // The child's handle is read only once the windows exist. The message is posted before the loop
  // starts, so the loop is the one that dispatches it.
  seen.child = button->Window();
  ::PostMessageW(button->Window(), WM_USER + 8, 0, 0);
  {
    // Scoped to the loop: its destructor fails the test if it had to close the main form.
    Watchdog watchdog(kPatience);
    RunMessageLoop(*main);
  }
  EXPECT_TRUE(seen.seenByMain);
}

// A second top-level form asked to minimize minimizes the main form.
TEST_F(KitWindow, MinimizingASecondFormMinimizesTheMainForm) {
  Held<TKitForm> main(NewForm(nullptr, QT("Main")));
  SetMainForm(main.get());
  Held<TKitForm> second(NewForm(nullptr, QT("Second")));
  ASSERT_TRUE(CreateControlWindow(*main));
  ASSERT_TRUE(CreateControlWindow(*second));
  ::SendMessageW(second->Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Only the main form goes iconic; the second form that was asked stays as it was.
  EXPECT_TRUE(::IsIconic(main->Window()));
  EXPECT_FALSE(::IsIconic(second->Window()));
  ::SendMessageW(main->Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
  ::SendMessageW(main->Window(), WM_SYSCOMMAND, SC_MINIMIZE | 2, 0);
  EXPECT_TRUE(::IsIconic(main->Window())) << "the main form minimizes itself, whatever the low bits";
}

TEST_F(KitWindow, AlphaAndTopMostAreTheWindowsExtendedStyles) {
  Held<TKitForm> early(NewHiddenForm(QT("Set before making")));
  SetTopMost(*early, true);
  SetAlphaBlend(*early, 200);
  // Settings made before the window exists are applied when it is made: topmost and layered, with
  // alpha 200 stored under LWA_ALPHA.
  ASSERT_TRUE(CreateControlWindow(*early));
  const LONG earlyStyle = ::GetWindowLongW(early->Window(), GWL_EXSTYLE);
  EXPECT_TRUE(earlyStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(earlyStyle & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(early->Window(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_TRUE(flags & LWA_ALPHA);

  Held<TKitForm> form(NewHiddenForm(QT("Set on the window")));
  ASSERT_TRUE(CreateControlWindow(*form));
  HWND window = form->Window();
  EXPECT_FALSE(::GetWindowLongW(window, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TOPMOST));
  // On a live window the setters change the extended styles in place.
  SetAlphaBlend(*form, 128);
  SetTopMost(*form, true);
  EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  ASSERT_TRUE(::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  // Alpha 255 drops the layered style and topmost false drops the other, leaving neither bit set.
  SetAlphaBlend(*form, 255);
  SetTopMost(*form, false);
  EXPECT_FALSE(::GetWindowLongW(window, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TOPMOST));
  // An alpha of 0, 256 or -1 is a script error, as is any value outside 1 to 255.
  for (int bad : {0, 256, -1}) EXPECT_THROW(SetAlphaBlend(*form, bad), EScriptError) << bad;
}

TEST_F(KitWindow, SizeCentreShowAndHide) {
  Held<TKitForm> form(NewForm(nullptr, QT("Placed")));
  SetControlSize(*form, 300, 200);
  CenterControl(*form);
  ASSERT_NE(form->Window(), nullptr);
  RECT outer{};
  ::GetWindowRect(form->Window(), &outer);
  EXPECT_EQ(outer.right - outer.left, 300);
  EXPECT_EQ(outer.bottom - outer.top, 200);
  // The size is the outer window size. Centring uses the screen size: on a screen 1024 wide, left
  // is (1024 - 300) / 2 = 362.
  EXPECT_EQ(outer.left, (::GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
  EXPECT_EQ(outer.top, (::GetSystemMetrics(SM_CYSCREEN) - 200) / 2);
  // A zero keeps that dimension, so the width stays 300 and the height becomes 150.
  SetControlSize(*form, 0, 150);
  ::GetWindowRect(form->Window(), &outer);
  EXPECT_EQ(outer.right - outer.left, 300);
  EXPECT_EQ(outer.bottom - outer.top, 150);
  // A child aligned to fill the client area follows the form's size.
  Held<TKitSystemControl> fill(NewSystemControl(*form, "Label", L"STATIC", QT(""), {}));
  ASSERT_TRUE(CreateControlWindow(*fill));
  SetAlign(*fill, kAlignClient);
  // Width 400 with height 0 keeps 150. The client-aligned label's client rectangle then matches
  // the form's on both right and bottom.
  SetControlSize(*form, 400, 0);
  RECT client{};
  RECT filled{};
  ::GetClientRect(form->Window(), &client);
  ::GetClientRect(fill->Window(), &filled);
  EXPECT_EQ(filled.right, client.right);
  EXPECT_EQ(filled.bottom, client.bottom);

  HideControl(*form);
  EXPECT_FALSE(IsControlVisible(*form));
  ShowAndActivate(*form);
  EXPECT_TRUE(IsControlVisible(*form));
}

TEST_F(KitWindow, ParentChangeMovesTheWindow) {
  Held<TKitForm> first(NewHiddenForm(QT("First")));
  Held<TKitForm> second(NewHiddenForm(QT("Second")));
  Held<TKitSystemControl> button(NewSystemControl(*first, "Button", L"BUTTON", QT("Moving"), kButtonBounds));
  ASSERT_TRUE(CreateControlWindow(*button));
  // SetParent moves the control between child lists and makes the new parent's window, so the
  // button's window can move under it.
  button->SetParent(second.get());
  EXPECT_EQ(first->Children().size(), 0u);
  ASSERT_EQ(second->Children().size(), 1u);
  ASSERT_NE(second->Window(), nullptr);
  EXPECT_EQ(::GetParent(button->Window()), second->Window());
  // Making a form the child of its own child, or a control its own parent, throws and leaves the
  // parent unchanged.
  EXPECT_THROW(second->SetParent(button.get()), EScriptError);
  EXPECT_THROW(button->SetParent(button.get()), EScriptError);
  EXPECT_EQ(button->Parent(), second.get());
  // The first form no longer takes the button with it.
  DestroyControl(*first);
  EXPECT_TRUE(::IsWindow(button->Window()));
  EXPECT_FALSE(button->IsDestroyed());
}

// Counts itself: the destructor says when the memory went.
class Probe : public TKitForm {
public:
  // gone is set when the memory goes. alive records whether, after the test message, the probe was
  // still allocated, marked destroyed and without a window.
  Probe(bool* gone, bool* aliveAfterDestroy) : TKitForm(QT("Probe")), gone_(gone), alive_(aliveAfterDestroy) {}
  ~Probe() override { *gone_ = true; }
  void AfterMessage(const TKitMessage& message) override {
    if (message.message == WM_USER + 9) *alive_ = !*gone_ && IsDestroyed() && Window() == nullptr;
  }

private:
  bool* gone_;
  bool* alive_;
};

// Destroys the control's own window from inside its message event. Result 9 tells the sender that
// IsDestroyed was already true right after DestroyWindow.
bool DestroyOwnWindow(void*, TKitControl& control, TKitMessage& message) {
  if (message.message != WM_USER + 9) return false;
  ::DestroyWindow(control.Window());
  // The control is still whole here, with its window gone.
  message.result = control.IsDestroyed() ? 9 : 0;
  return true;
}

TEST_F(KitWindow, AWindowDestroyedInItsOwnHandlerFreesTheControlOnlyAfterTheLastHolder) {
  // Runs twice. Without a script reference only the window holds the probe, so it is freed once
  // the message returns. With one, the probe outlives its window and goes at the last Release.
  for (bool scriptHolds : {false, true}) {
    SCOPED_TRACE(scriptHolds);
    bool gone = false;
    bool aliveAfterDestroy = false;
    auto* probe = new Probe(&gone, &aliveAfterDestroy);
    probe->style &= ~DWORD(WS_VISIBLE);
    SetOnMessage(*probe, &DestroyOwnWindow, nullptr);
    ASSERT_TRUE(CreateControlWindow(*probe));
    HWND window = probe->Window();
    if (!scriptHolds) probe->Release();  // only the window holds it now
    EXPECT_FALSE(gone);
    EXPECT_EQ(::SendMessageW(window, WM_USER + 9, 0, 0), 9);
    EXPECT_TRUE(aliveAfterDestroy);
    EXPECT_FALSE(::IsWindow(window));
    // After the send, gone is true only when the window alone held the probe.
    EXPECT_EQ(gone, !scriptHolds);
    if (scriptHolds) {
      EXPECT_EQ(probe->Window(), nullptr);
      probe->Release();
      EXPECT_TRUE(gone);
    }
  }
}

// qel's windows are ANSI windows, whose procedures get text messages in the
// system code page.
TEST_F(KitWindow, TheWindowsAreOfTheBuildsCharacterForm) {
  // Char is one byte in ANSI builds, and the windows are then not Unicode windows.
  constexpr bool eightBit = sizeof(Char) == 1;
  Held<TKitForm> form(NewHiddenForm(QT("Form")));
  Held<TKitSystemControl> edit(NewSystemControl(*form, "Edit", L"EDIT", QT("x"), kButtonBounds));
  ASSERT_TRUE(CreateControlWindow(*edit));
  EXPECT_EQ(::IsWindowUnicode(form->Window()) != FALSE, !eightBit);
  EXPECT_EQ(::IsWindowUnicode(edit->Window()) != FALSE, !eightBit);
  WNDCLASSA ansiClass{};
  // In either build the form class can be found through the ANSI lookup by its name.
  EXPECT_TRUE(::GetClassInfoA(::GetModuleHandleA(nullptr), "obj_Form", &ansiClass));
  // The kit's folder-selection message number differs between the two builds, and this is checked
  // at compile time.
  static_assert(api::kSetFolderSelection == (eightBit ? 0x466u : 0x467u));
  DestroyControl(*form);
}

TEST_F(KitWindow, StringToBstrGoesThroughTheSystemCodePage) {
  const std::string longName(3000, 'k');
  // ASCII text comes back widened character by character. The empty string still gives a non-null
  // BSTR of length 0, and 3000 characters come through whole.
  for (const std::string& text : {std::string("obj_Form"), std::string(), longName}) {
    BSTR made = StringToBstr(text);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(::SysStringLen(made), text.size());
    EXPECT_EQ(std::wstring(made, ::SysStringLen(made)), std::wstring(text.begin(), text.end()));
    ::SysFreeString(made);
  }
}

}  // namespace
}  // namespace kit_test
