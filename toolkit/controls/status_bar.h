// A status bar: a row of panels, each with a width, an alignment and a
// text. The last panel reaches to the bar's right edge.
#pragma once
#include <memory>
#include <vector>

#include "toolkit/controls/chrome_control.h"

namespace toolkit {

class StatusBar;

enum class Alignment { LeftJustify, RightJustify, Center };

class StatusPanel {
 public:
  const String& Text() const { return text_; }
  void SetText(const String& text);
  int Width() const { return width_; }
  // Negative widths count as 0.
  void SetWidth(int width);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);

 private:
  friend class StatusBar;
  explicit StatusPanel(StatusBar& bar) : bar_(bar) {}
  StatusBar& bar_;
  String text_;
  int width_ = 50;
  Alignment alignment_ = Alignment::LeftJustify;
};

class StatusBar : public ChromeControl {
 public:
  explicit StatusBar(Component* owner);

  String ClassName() const override { return u"StatusBar"; }

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // Fails with the list index message out of range.
  StatusPanel& Panels(int index) const;
  StatusPanel& AddPanel();
  void ClearPanels();
  // In client coordinates: the last panel takes what is left of the bar.
  Rect PanelRect(int index) const;

 protected:
  void ShowModel(NativeChrome& chrome) override;
  void Resize() override;

 private:
  friend class StatusPanel;
  std::vector<std::unique_ptr<StatusPanel>> panels_;
};

}  // namespace toolkit
