// The options dialog over an editor on real windows: a thread timer, running
// inside the dialog's modal loop, changes a colour and presses Cancel.
#include <gtest/gtest.h>

#include "editor/control/code_edit.h"
#include "editor/dialog/options_dialog.h"
#include "toolkit/controls/form.h"
#include "toolkit/win32/windows_api.h"

namespace win32_options_dialog_test {

namespace {

using namespace editor;
using namespace toolkit;

// The dialog's form is stored here before Execute starts the modal loop, so the timer callback can
// reach its colour picker and Cancel button. It is reset to null at the end of the test.
TfmEditorOptionsDialog* shownForm = nullptr;
bool colourChanged = false;

void CALLBACK ChangeAndCancel(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND window = ::FindWindowW(nullptr, L"Editor Options");
  // The callback returns early until the "Editor Options" window exists and is visible, so the 100
  // ms timer keeps firing until then. Once it gets past this check, the timer is killed and the
  // colour change and the Cancel click happen only once.
  if (!window || !::IsWindowVisible(window) || !shownForm) return;
  ::KillTimer(nullptr, timer);
  shownForm->pGutterColor->SetColor(clRed);
  colourChanged = shownForm->pGutterColor->GetColor() == clRed;
  // The Cancel button is looked up by its class and caption among the children of the window that
  // holds btnCancel.
  HWND cancel = ::FindWindowExW(reinterpret_cast<HWND>(shownForm->btnCancel->Parent()->Handle()), nullptr, L"Button",
                                L"Cancel");
  ::PostMessageW(cancel, BM_CLICK, 0, 0);
}

TEST(Win32OptionsDialog, OpensOverAnEditorAndACancelledColourChangeHasNoEffect) {
  Form form(nullptr);
  form.SetCaption(u"Editor");
  form.SetBounds(20, 20, 600, 400);
  auto* edit = new TCustomCodeEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(8, 8, 560, 340);
  form.Show();
  const Color gutter = edit->Gutter().Color();

  TCodeEditOptionsDialog dialog(nullptr);
  shownForm = &dialog.Form();
  TCodeEditorOptionsContainer options(nullptr);
  options.Assign(edit);
  ::SetTimer(nullptr, 0, 100, &ChangeAndCancel);
  // Execute returns false because the dialog was closed with Cancel. colourChanged shows that the
  // picker really took red while the dialog was open.
  EXPECT_FALSE(dialog.Execute(&options));
  EXPECT_TRUE(colourChanged);
  // Copying the options back to the editor leaves the gutter colour as it was, so the red picked
  // in the dialog never reached the options.
  options.AssignTo(edit);
  EXPECT_EQ(edit->Gutter().Color(), gutter);
  EXPECT_EQ(options.Gutter().Color(), gutter);
  shownForm = nullptr;
}

}  // namespace

}  // namespace win32_options_dialog_test
