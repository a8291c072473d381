// A container with a bevel and a centred caption, the usual parent of
// aligned children.
#pragma once
#include "toolkit/controls/custom_control.h"

namespace toolkit {

enum class PanelBevel { None, Raised, Lowered };

class Panel : public CustomControl {
 public:
  explicit Panel(Component* owner);
  String ClassName() const override { return u"Panel"; }

  PanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(PanelBevel bevel);

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  // The bevel's ring is no room for aligned children.
  void AdjustClientRect(Rect& rect) override;
  void Paint() override;

 private:
  PanelBevel bevelOuter_ = PanelBevel::Raised;
};

}  // namespace toolkit
