// The common dialogs as components: open and save a file, choose a colour,
// choose a font. Execute shows the dialog modally and answers whether the
// user confirmed it; the choice is then in the component.
#pragma once
#include <vector>

#include "toolkit/controls/dialog_service.h"
#include "toolkit/core/component.h"
#include "toolkit/core/string_list.h"

namespace toolkit {

class OpenDialog : public Component {
 public:
  explicit OpenDialog(Component* owner) : Component(owner) {}
  String ClassName() const override { return u"OpenDialog"; }

  String Title;
  // "Description|pattern|..." pairs; FilterIndex is 1-based.
  String Filter;
  int FilterIndex = 1;
  String InitialDir;
  // The name to start from, and the (first) name chosen.
  String FileName;
  // Added to a chosen name without an extension; without the dot.
  String DefaultExt;
  OpenOptions Options = of::HideReadOnly;
  // Every name chosen, in order.
  const StringList& Files() const { return files_; }

  virtual bool Execute();

 protected:
  virtual bool Saving() const { return false; }

 private:
  StringList files_;
};

class SaveDialog : public OpenDialog {
 public:
  explicit SaveDialog(Component* owner) : OpenDialog(owner) {}
  String ClassName() const override { return u"SaveDialog"; }

 protected:
  bool Saving() const override { return true; }
};

class ColorDialog : public Component {
 public:
  explicit ColorDialog(Component* owner) : Component(owner) {}
  String ClassName() const override { return u"ColorDialog"; }

  // The colour to start from, and the one chosen.
  Color SelectedColor = clBlack;
  // The user's own colours, kept from one showing to the next.
  std::vector<Color> CustomColors;

  bool Execute();
};

class FontDialog : public Component {
 public:
  explicit FontDialog(Component* owner) : Component(owner) {}
  String ClassName() const override { return u"FontDialog"; }

  // The font to start from, and the one chosen.
  Font& GetFont() { return font_; }

  bool Execute();

 private:
  Font font_;
};

// Shows a message box over the active window and answers the button
// pressed (one of id::); style is made of mb:: bits.
int MessageBox(StringView text, StringView caption, unsigned style);

}  // namespace toolkit
