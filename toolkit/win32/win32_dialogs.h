// The system's common dialogs (comdlg32) and message box behind the
// toolkit's dialog components.
#pragma once
#include "toolkit/controls/dialog_service.h"

struct tagMSG;

namespace toolkit::win32 {

class Win32Dialogs : public DialogService {
 public:
  bool RunFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) override;
  bool ChooseColor(Color& color, std::vector<Color>& customColors) override;
  bool ChooseFont(Font& font) override;
  int MessageBox(StringView text, StringView caption, unsigned style) override;
  // win32_find_dialogs.cpp
  std::uintptr_t ShowFindDialog(bool replace, const FindDialogState& state, FindDialogClient& client) override;
  void CloseFindDialog(std::uintptr_t dialog) override;
};

// Gives an open find or replace dialog its keyboard message (Tab, Enter,
// Escape); true when the dialog took it.
bool IsFindDialogMessage(tagMSG* msg);

// The filter "a|b|c|d" as the dialog takes it: NUL-separated, NUL-ended twice.
std::wstring FileDialogFilter(const String& filter);
// The names a file dialog left in its buffer: one full path, or with
// several chosen the folder followed by each name.
std::vector<String> FileDialogNames(const wchar_t* buffer, std::size_t size);

}  // namespace toolkit::win32
