// The platform's common dialogs and message box as the toolkit asks for
// them. The Win32 backend shows the system's dialogs; the headless one
// answers from a queue a test fills (toolkit/headless/scripted_dialogs.h).
#pragma once
#include <cstdint>
#include <vector>

#include "toolkit/graphics/color.h"
#include "toolkit/graphics/graphics_objects.h"

namespace toolkit {

// File dialog options, as sets of these bits.
using OpenOptions = std::uint32_t;
namespace of {
inline constexpr OpenOptions OverwritePrompt = 0x1;
inline constexpr OpenOptions HideReadOnly = 0x2;
inline constexpr OpenOptions AllowMultiSelect = 0x4;
inline constexpr OpenOptions PathMustExist = 0x8;
inline constexpr OpenOptions FileMustExist = 0x10;
inline constexpr OpenOptions NoChangeDir = 0x20;
}  // namespace of

struct FileDialogRequest {
  bool save = false;
  String title;
  // "Description|pattern|Description|pattern..."
  String filter;
  // 1-based, into the filter's pairs.
  int filterIndex = 1;
  String initialDir;
  String fileName;
  // Added to a chosen name that has no extension; without the dot.
  String defaultExt;
  OpenOptions options = 0;
};

struct FileDialogAnswer {
  // Full paths, in the order chosen; one unless several were allowed.
  std::vector<String> files;
  int filterIndex = 1;
};

// The message box's style bits and answers, with the platform's values.
namespace mb {
inline constexpr unsigned Ok = 0x0;
inline constexpr unsigned OkCancel = 0x1;
inline constexpr unsigned AbortRetryIgnore = 0x2;
inline constexpr unsigned YesNoCancel = 0x3;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned RetryCancel = 0x5;
inline constexpr unsigned ButtonsMask = 0xF;
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40;
inline constexpr unsigned DefButton1 = 0x000;
inline constexpr unsigned DefButton2 = 0x100;
inline constexpr unsigned DefButton3 = 0x200;
}  // namespace mb
namespace id {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace id

// The answers a message box of these style bits offers.
std::vector<int> MessageBoxButtons(unsigned style);

// Find and replace dialog options and requests, with the platform's values.
using FindOptions = std::uint32_t;
namespace fr {
inline constexpr FindOptions Down = 0x1;
inline constexpr FindOptions WholeWord = 0x2;
inline constexpr FindOptions MatchCase = 0x4;
// Which button asked: find next, replace, replace all.
inline constexpr FindOptions FindNext = 0x8;
inline constexpr FindOptions Replace = 0x10;
inline constexpr FindOptions ReplaceAll = 0x20;
inline constexpr FindOptions DisableUpDown = 0x400;
inline constexpr FindOptions DisableMatchCase = 0x800;
inline constexpr FindOptions DisableWholeWord = 0x1000;
inline constexpr FindOptions HideUpDown = 0x4000;
inline constexpr FindOptions HideMatchCase = 0x8000;
inline constexpr FindOptions HideWholeWord = 0x10000;
// The buttons' bits, which a request sets and the next showing clears.
inline constexpr FindOptions Requests = FindNext | Replace | ReplaceAll;
}  // namespace fr

struct FindDialogState {
  String findText;
  String replaceText;
  FindOptions options = fr::Down;
};

// Hears what the user of an open find or replace dialog asks.
class FindDialogClient {
 public:
  virtual ~FindDialogClient() = default;
  // state.options carries the button pressed (fr::FindNext, fr::Replace or fr::ReplaceAll).
  virtual void FindDialogRequest(const FindDialogState& state) = 0;
  // The dialog is gone (closed by the user or by CloseFindDialog).
  virtual void FindDialogClosed() = 0;
};

class DialogService {
 public:
  virtual ~DialogService() = default;

  // False when the user cancelled.
  virtual bool RunFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) = 0;
  // color holds the colour to start from and, on true, the one chosen.
  virtual bool ChooseColor(Color& color, std::vector<Color>& customColors) = 0;
  // font holds the font to start from and, on true, the one chosen.
  virtual bool ChooseFont(Font& font) = 0;
  // The answer: one of id::.
  virtual int MessageBox(StringView text, StringView caption, unsigned style) = 0;
  // Shows a modeless find (or, with replace, find and replace) dialog that
  // reports to client until it closes; answers a number for CloseFindDialog.
  // The client's dialog that is open already comes forward as it is.
  virtual std::uintptr_t ShowFindDialog(bool replace, const FindDialogState& state, FindDialogClient& client) = 0;
  // Closes the dialog without a request; the client hears it closed.
  virtual void CloseFindDialog(std::uintptr_t dialog) = 0;
};

}  // namespace toolkit
