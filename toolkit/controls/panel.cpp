/*
 * Paints a panel as a filled client area with an optional one-pixel raised or sunken outer edge
 * and a caption centred on one line. The same one-pixel ring is taken out of the room given to
 * aligned children.
 */
#include "toolkit/controls/panel.h"

namespace toolkit {

Panel::Panel(Component* owner) : CustomControl(owner) {
  // Opaque because Paint fills the whole client area itself.
  ControlStyle |= csAcceptsControls | csOpaque;
  SetBounds(0, 0, 185, 41);
}

// The bevel and the centred caption move with every change of size.
void Panel::CreateParams(toolkit::CreateParams& params) {
  CustomControl::CreateParams(params);
  params.classStyle |= ws::ClassHRedraw | ws::ClassVRedraw;
}

void Panel::SetBevelOuter(PanelBevel bevel) {
  if (bevel == bevelOuter_) return;
  bevelOuter_ = bevel;
  Realign();
  Invalidate();
}

void Panel::AdjustClientRect(Rect& rect) {
  // Inflate(-1, -1) takes one pixel off each side, matching the single outer edge Paint draws.
  if (bevelOuter_ != PanelBevel::None) rect = rect.Inflate(-1, -1);
}

void Panel::Paint() {
  Canvas& canvas = GetCanvas();
  Rect rect = ClientRect();
  canvas.FillRect(rect);
  if (bevelOuter_ != PanelBevel::None)
    canvas.DrawEdge(rect, bevelOuter_ == PanelBevel::Raised ? edge::RaisedOuter : edge::SunkenOuter,
                    bf::Rect | bf::Adjust);
  if (Caption().empty()) return;
  // The clear brush stops the caption's text background from covering the fill or the bevel.
  canvas.GetBrush().SetStyle(BrushStyle::Clear);
  canvas.DrawText(Caption(), rect, dtCenter | dtVCenter | dtSingleLine);
}

}  // namespace toolkit
