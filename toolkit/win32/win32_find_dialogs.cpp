// The system's modeless find and replace dialogs (FindTextW, ReplaceTextW).
// Each dialog is owned by a hidden window of its own, itself owned by the
// window active when it was shown, that hears the dialog's registered
// message and reports to the toolkit's client.
#include "toolkit/win32/win32_dialogs.h"

#include "toolkit/win32/windows_api.h"

#include <commdlg.h>

#include <array>
#include <memory>
#include <vector>

#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/backend.h"

namespace toolkit::win32 {

namespace {

constexpr wchar_t kOwnerClass[] = L"QelFindDialogOwner";
// Above the 80 characters the dialog needs; counted in characters here,
// which is also safe where it is read as bytes.
constexpr std::size_t kTextSize = 1024;

struct FindSession {
  FINDREPLACEW data{};
  std::array<wchar_t, kTextSize> findWhat{};
  std::array<wchar_t, kTextSize> replaceWith{};
  FindDialogClient* client = nullptr;
  HWND owner = nullptr;
  HWND dialog = nullptr;
  std::uintptr_t number = 0;
  bool closed = false;
};

std::vector<std::unique_ptr<FindSession>>& Sessions() {
  static std::vector<std::unique_ptr<FindSession>> sessions;
  return sessions;
}

UINT FindMessage() {
  static const UINT message = ::RegisterWindowMessageW(FINDMSGSTRINGW);
  return message;
}

void CopyText(std::array<wchar_t, kTextSize>& buffer, const String& text) {
  const std::size_t length = std::min(text.size(), kTextSize - 1);
  for (std::size_t i = 0; i < length; ++i) buffer[i] = static_cast<wchar_t>(text[i]);
  buffer[length] = 0;
}

String TextOf(const std::array<wchar_t, kTextSize>& buffer) {
  return String(reinterpret_cast<const Char*>(buffer.data()));
}

void Forget(FindSession* session) {
  auto& sessions = Sessions();
  for (auto it = sessions.begin(); it != sessions.end(); ++it) {
    if (it->get() != session) continue;
    if (session->owner) ::DestroyWindow(session->owner);
    sessions.erase(it);
    return;
  }
}

// The client hears of the close once, however the dialog went.
void Closed(FindSession* session) {
  if (session->closed) return;
  session->closed = true;
  session->client->FindDialogClosed();
}

LRESULT CALLBACK OwnerProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == FindMessage() && msg != 0) {
    auto* data = reinterpret_cast<FINDREPLACEW*>(lParam);
    auto* session = reinterpret_cast<FindSession*>(data->lCustData);
    // No exception may unwind through the dialog's frames.
    try {
      if (data->Flags & FR_DIALOGTERM) {
        Closed(session);
        // The dialog still reads its buffers while it goes: forget them later.
        ::PostMessageW(window, WM_CLOSE, 0, 0);
      } else if (!session->closed) {
        FindDialogState state;
        state.findText = TextOf(session->findWhat);
        state.replaceText = TextOf(session->replaceWith);
        state.options = static_cast<FindOptions>(data->Flags) &
                        (fr::Down | fr::WholeWord | fr::MatchCase | fr::FindNext | fr::Replace | fr::ReplaceAll);
        session->client->FindDialogRequest(state);
      }
    } catch (...) {
      HandleWindowException();
    }
    return 0;
  }
  if (msg == WM_CLOSE) {
    for (const auto& session : Sessions())
      if (session->owner == window && session->closed) {
        Forget(session.get());
        return 0;
      }
  }
  return ::DefWindowProcW(window, msg, wParam, lParam);
}

HWND MakeOwner() {
  static const bool registered = [] {
    WNDCLASSEXW ownerClass{};
    ownerClass.cbSize = sizeof ownerClass;
    ownerClass.lpfnWndProc = &OwnerProcedure;
    ownerClass.hInstance = ::GetModuleHandleW(nullptr);
    ownerClass.lpszClassName = kOwnerClass;
    return ::RegisterClassExW(&ownerClass) != 0;
  }();
  if (!registered) return nullptr;
  return ::CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, ::GetActiveWindow(), nullptr,
                           ::GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

std::uintptr_t Win32Dialogs::ShowFindDialog(bool replace, const FindDialogState& state, FindDialogClient& client) {
  static std::uintptr_t lastNumber = 0;
  // One dialog per client: showing it again brings it forward.
  for (const auto& session : Sessions())
    if (session->client == &client && !session->closed) {
      ::SetActiveWindow(session->dialog);
      return session->number;
    }
  auto session = std::make_unique<FindSession>();
  session->client = &client;
  session->number = ++lastNumber;
  session->owner = MakeOwner();
  if (!session->owner) throw OutOfResources(u"Cannot create the find dialog's owner window");
  CopyText(session->findWhat, state.findText);
  CopyText(session->replaceWith, state.replaceText);
  FINDREPLACEW& data = session->data;
  data.lStructSize = sizeof data;
  data.hwndOwner = session->owner;
  data.Flags = static_cast<DWORD>(state.options & ~fr::Requests);
  data.lpstrFindWhat = session->findWhat.data();
  data.wFindWhatLen = static_cast<WORD>(kTextSize);
  data.lpstrReplaceWith = session->replaceWith.data();
  data.wReplaceWithLen = static_cast<WORD>(kTextSize);
  data.lCustData = reinterpret_cast<LPARAM>(session.get());
  session->dialog = replace ? ::ReplaceTextW(&data) : ::FindTextW(&data);
  if (!session->dialog) {
    ::DestroyWindow(session->owner);
    throw OutOfResources(u"Cannot show the find dialog");
  }
  const std::uintptr_t number = session->number;
  Sessions().push_back(std::move(session));
  return number;
}

void Win32Dialogs::CloseFindDialog(std::uintptr_t dialog) {
  for (const auto& session : Sessions()) {
    if (session->number != dialog) continue;
    FindSession* found = session.get();
    Closed(found);
    if (::IsWindow(found->dialog)) ::DestroyWindow(found->dialog);
    Forget(found);
    return;
  }
}

bool IsFindDialogMessage(tagMSG* msg) {
  for (const auto& session : Sessions())
    if (!session->closed && ::IsWindow(session->dialog) && ::IsDialogMessageW(session->dialog, msg)) return true;
  return false;
}

}  // namespace toolkit::win32
