// The system's controls behind the toolkit's widgets: Button, Edit,
// ComboBox, ListBox, SysListView32 and msctls_updown32, each subclassed so
// its messages pass the widget first.
#pragma once
#include "toolkit/win32/windows_api.h"

#include "toolkit/controls/native_widgets.h"

namespace toolkit::win32 {

class Win32Widgets : public NativeWidgets {
 public:
  Win32Widgets();

  void Prepare(Widget& widget, CreateParams& params) override;
  void ShowModel(Widget& widget) override;
  String ReadText(Widget& widget) override;
  TextRange ReadSelection(Widget& widget) override;
  void Select(Widget& widget, TextRange range) override;
  bool ReadModified(Widget& widget) override;
  void SetModified(Widget& widget, bool modified) override;
  void ShowListItem(ListView& view, int index) override;
  Rect FormattingRect(CustomEdit& edit) override;
  void SetFormattingRect(CustomEdit& edit, const Rect& rect, bool redraw) override;

  // A window's command or notice that comes from one of its widget
  // children: handed to the widget as cn::WidgetNotice, with the result.
  static bool Reflect(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The font a widget's window was given, taken from it before it goes (the
  // caller deletes it once the window is gone); nullptr for none.
  static HFONT TakeFont(HWND window);
};

}  // namespace toolkit::win32
