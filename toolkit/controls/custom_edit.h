// Edit boxes: one line (Edit) or many (Memo). The text, the selection and
// the modified flag live in the platform control while it is there and in
// the toolkit's buffer otherwise; reading either answers the whole text.
#pragma once
#include <optional>

#include "toolkit/controls/edit_buffer.h"
#include "toolkit/controls/widget.h"

namespace toolkit {

enum class BorderStyle { None, Single };
enum class ScrollStyle { None, Horizontal, Vertical, Both };

// The platform's edit style bits.
namespace es {
inline constexpr std::uint32_t MultiLine = 0x0004;
inline constexpr std::uint32_t AutoVScroll = 0x0040;
inline constexpr std::uint32_t AutoHScroll = 0x0080;
inline constexpr std::uint32_t NoHideSel = 0x0100;
inline constexpr std::uint32_t ReadOnly = 0x0800;
inline constexpr std::uint32_t WantReturn = 0x1000;
}  // namespace es

class CustomEdit : public Widget {
 public:
  explicit CustomEdit(Component* owner);
  String ClassName() const override { return u"CustomEdit"; }

  String Text();
  // Replaces the whole text; the box then counts as not modified.
  void SetText(const String& text);
  int SelStart();
  int SelLength();
  void SetSelStart(int start);
  void SetSelLength(int length);
  void Select(int start, int length);
  void SelectAll() { Select(0, -1); }
  String SelText();
  // Replaces the selection as typing would (the box counts as modified).
  void SetSelText(const String& text);
  // Whether the user (or SetSelText) changed the text since it was set.
  bool Modified();
  void SetModified(bool modified);

  BorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(BorderStyle style);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // Leaving the box does not hide its selection.
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool hide);

  // The rectangle the text is laid out in (client coordinates): the client
  // area until one is set. Setting it never redraws with noRedraw.
  Rect FormattingRect();
  void SetFormattingRect(const Rect& rect, bool noRedraw = false);

  // The toolkit's copy, which the platform control is shown: for the backend.
  const EditBuffer& Buffer() const { return buffer_; }
  const std::optional<Rect>& FormattingRectSet() const { return formattingRect_; }

  // Whenever the text changes, by the user or by the program.
  NotifyEvent OnChange;

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void DefaultHandler(Message& message) override;
  void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) override;
  void KeepNativeState(NativeWidgets& native) override;
  void Resize() override;
  virtual void Change();
  // What the user changed in the platform control becomes the buffer's.
  void Sync();
  // The style bits of a multi-line box; none for one line.
  virtual std::uint32_t LineStyle() const { return es::AutoHScroll; }
  bool MultiLine() const { return (LineStyle() & es::MultiLine) != 0; }
  // Changes of the style are made by making the window again.
  void StyleChanged();

 private:
  EditBuffer buffer_;
  BorderStyle borderStyle_ = BorderStyle::Single;
  bool readOnly_ = false;
  bool hideSelection_ = true;
  std::optional<Rect> formattingRect_;
};

class Edit : public CustomEdit {
 public:
  explicit Edit(Component* owner);
  String ClassName() const override { return u"Edit"; }
};

class Memo : public CustomEdit {
 public:
  explicit Memo(Component* owner);
  String ClassName() const override { return u"Memo"; }

  ScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(ScrollStyle bars);
  // Long lines wrap at the box's right edge (there is then no horizontal scrolling).
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

 protected:
  std::uint32_t LineStyle() const override;
  void CreateParams(toolkit::CreateParams& params) override;

 private:
  ScrollStyle scrollBars_ = ScrollStyle::None;
  bool wordWrap_ = true;
};

}  // namespace toolkit
