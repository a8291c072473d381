// TMemo: the small editor the main form uses as its find box (the search
// pattern, and the debugger's console) and its output box (the replacement,
// and the script's output): no gutter, no border, word wrap, a caret that
// stops at the line's end, an 8-point font, a pale active line, and the
// regular-expression highlighter, which the find box switches on while
// regular expressions are chosen.
#pragma once
#include "editor/control/code_edit.h"

namespace ide {

class TRegexSyntax;

// Enter was pressed on line (the caret line's text); handled true swallows
// the line break, unless the caret stands in column 1.
using TMemoLineEvent = toolkit::Method<void(toolkit::Object* sender, const toolkit::String& line, bool& handled)>;

class TMemo : public editor::TCustomCodeEdit {
 public:
  explicit TMemo(toolkit::Component* owner);
  toolkit::String ClassName() const override { return u"TMemo"; }

  // The status refresh switches the find box's colouring: on while
  // regular expressions are chosen and no script runs. On, the active line
  // takes no colour of its own, so the pattern's colours show.
  bool RegexHighlighting() const;
  void SetRegexHighlighting(bool on);
  TRegexSyntax& RegexSyntax() const { return *syntax_; }

  // The output box's whole text replaced in one update; word wrap stays off
  // for 1000 lines and more, which would be slow to wrap.
  void ShowText(const toolkit::String& text);

  // The find box hands the line to the debugger's console (">?name", ">cls").
  TMemoLineEvent OnEnterLine;

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void KeyDown(std::uint16_t& key, toolkit::ShiftState shift) override;

 private:
  TRegexSyntax* syntax_;
};

}  // namespace ide
