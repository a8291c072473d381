/*
 * Label and GroupBox measure their captions with a canvas on the backend's measuring device, in
 * the control's own font. A Label with AutoSize on resizes to its caption whenever its text or
 * font changes. A GroupBox shrinks the room given to aligned children by its frame and caption
 * line, and paints an etched frame broken by the caption.
 */
#include "toolkit/controls/caption_controls.h"

#include <algorithm>

namespace toolkit {

namespace {

Size CaptionSize(Control& control, const String& caption) {
  Canvas measure;
  measure.SetDevice(CurrentBackend().MeasuringDevice());
  measure.GetFont().Assign(&control.GetFont());
  // An empty caption is measured as a space, so it still takes one line's height.
  return measure.TextExtent(caption.empty() ? String(u" ") : caption);
}

}  // namespace

Label::Label(Component* owner) : CustomControl(owner) {
  ControlStyle |= csOpaque;
  SetBounds(0, 0, 65, 13);
}

void Label::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  AdjustSize();
}

void Label::AdjustSize() {
  if (!autoSize_) return;
  const Size size = CaptionSize(*this, Caption());
  SetBounds(Left(), Top(), size.cx, size.cy);
}

void Label::Dispatch(Message& message) {
  CustomControl::Dispatch(message);
  // The base dispatch runs first, so the new caption or font is already in place when the size is
  // measured.
  if (message.msg == cm::TextChanged || message.msg == cm::FontChanged) AdjustSize();
}

void Label::Paint() {
  Canvas& canvas = GetCanvas();
  Rect rect = ClientRect();
  canvas.FillRect(rect);
  canvas.GetBrush().SetStyle(BrushStyle::Clear);
  if (!Enabled()) canvas.GetFont().SetColor(clGrayText);
  canvas.DrawText(Caption(), rect, dtLeft | dtNoPrefix);
}

GroupBox::GroupBox(Component* owner) : CustomControl(owner) {
  ControlStyle |= csAcceptsControls | csOpaque;
  SetBounds(0, 0, 185, 105);
}

void GroupBox::AdjustClientRect(Rect& rect) {
  const int captionHeight = CaptionSize(*this, Caption()).cy;
  // With a 13-pixel caption, {0,0,185,105} becomes {2,13,183,103}. The max calls keep right and
  // bottom from falling before left and top in a tiny box.
  rect = {rect.left + 2, rect.top + captionHeight, std::max(rect.left + 2, rect.right - 2),
          std::max(rect.top + captionHeight, rect.bottom - 2)};
}

void GroupBox::Paint() {
  Canvas& canvas = GetCanvas();
  const Rect client = ClientRect();
  canvas.FillRect(client);
  const Size caption = CaptionSize(*this, Caption());
  // The frame starts half a caption height down, so its top edge runs through the middle of the
  // caption.
  Rect frame{client.left, client.top + caption.cy / 2, client.right, client.bottom};
  canvas.DrawEdge(frame, edge::Etched, bf::Rect);
  if (Caption().empty()) return;
  // The caption breaks the frame's top edge.
  Rect text{client.left + 8, client.top, client.left + 8 + caption.cx + 4, client.top + caption.cy};
  canvas.FillRect(text);
  canvas.GetBrush().SetStyle(BrushStyle::Clear);
  if (!Enabled()) canvas.GetFont().SetColor(clGrayText);
  text.left += 2;
  canvas.DrawText(Caption(), text, dtLeft | dtSingleLine | dtNoPrefix);
}

}  // namespace toolkit
