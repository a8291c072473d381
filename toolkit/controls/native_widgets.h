// The platform's own controls behind the toolkit's widgets (buttons, edit
// boxes, lists). Each widget keeps its model itself; where the backend has
// native widgets the platform control shows that model, and what the user
// changes there comes back as a notice. Headless, the model alone answers.
#pragma once
#include <cstdint>

#include "toolkit/core/geometry.h"
#include "toolkit/graphics/backend.h"

namespace toolkit {

class CustomEdit;
class ListView;
class Widget;

enum class WidgetKind { Button, CheckBox, RadioButton, Edit, ComboBox, ListBox, ListView, UpDown };

// A run of characters: the selection of an edit box.
struct TextRange {
  int start = 0;
  int length = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

namespace cn {
// A platform widget's notice to its control: wParam a WidgetNotice, lParam
// its argument. A non-zero result to ItemChanging keeps the item as it is.
inline constexpr std::uint32_t WidgetNotice = 0xBD12;
}  // namespace cn

enum WidgetNotice : std::uintptr_t {
  // A button was pressed.
  Clicked = 1,
  // The user changed the text.
  TextEdited = 2,
  // The user chose the list item lParam (-1: none).
  ItemChosen = 3,
  // Item lParam of a list view is about to change its selection.
  ItemChanging = 4,
  // Item lParam of a list view became selected, or stopped being selected.
  ItemSelected = 5,
  ItemDeselected = 6,
  // An up-down's arrow was pressed: lParam is the step, +1 or -1.
  UpDownStep = 7,
  // The focus went into (or out of) a control made of several windows.
  FocusEntered = 8,
  FocusLeft = 9,
};

class NativeWidgets {
 public:
  virtual ~NativeWidgets() = default;

  // The window class and style bits of the platform control showing the widget.
  virtual void Prepare(Widget& widget, CreateParams& params) = 0;
  // Shows the widget's whole model in its window again (the window exists).
  virtual void ShowModel(Widget& widget) = 0;

  // The text the user left in the control, however long.
  virtual String ReadText(Widget& widget) = 0;
  // The selection and the modified flag of an edit box or a combo box's edit part.
  virtual TextRange ReadSelection(Widget& widget) = 0;
  virtual void Select(Widget& widget, TextRange range) = 0;
  virtual bool ReadModified(Widget& widget) = 0;
  virtual void SetModified(Widget& widget, bool modified) = 0;
  // Shows one row of a list view again (the rows are as the model has them).
  virtual void ShowListItem(ListView& view, int index) = 0;
  // The rectangle an edit box lays its text out in, in client coordinates.
  virtual Rect FormattingRect(CustomEdit& edit) = 0;
  virtual void SetFormattingRect(CustomEdit& edit, const Rect& rect, bool redraw) = 0;
};

// The current backend's widgets; nullptr when it has none.
NativeWidgets* CurrentWidgets();

}  // namespace toolkit
