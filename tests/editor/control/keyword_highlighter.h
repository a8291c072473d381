// A small highlighter for editor tests and demos: a few keywords (bold),
// numbers, "//" comments to the line's end (italic) and runs of blanks,
// with white space as common token class 4 and comments as class 0.
#pragma once
#include <array>

#include "editor/highlight/highlighter.h"

// Tokenises one line at a time: each Next call takes the token starting at run_ (a position this
// class uses but does not declare), sets its style and moves run_ past it. For "if x1 // c" the
// calls yield "if" as keyword, a blank run, "x1" with no style, another blank run, then the
// comment to the end; the call after that reports ScanFinished.
class KeywordHighlighter : public editor::TCodeCustomHighlighter {
 public:
  explicit KeywordHighlighter(toolkit::Component* owner) : TCodeCustomHighlighter(owner) {
    comment = Attribute(u"Comment", 0x008000, editor::fsItalic);
    keyword = Attribute(u"Keyword", 0x800000, editor::fsBold);
    number = Attribute(u"Number", 0x0000FF, 0);
    space = Attribute(u"Space", toolkit::clNone, 0);
  }

  // Only three attributes have a common index; number has none, so asking by index never returns
  // it, and any other index yields nullptr.
  editor::TCodeHighlighterAttributes* CommonAttribute(int index) const override {
    switch (index) {
      case 0: return comment;
      case 2: return keyword;
      case editor::kWhiteSpaceTokenClass: return space;
      default: return nullptr;
    }
  }
  bool ScanFinished() const override { return finished_; }
  editor::TCodeHighlighterAttributes* TokenStyle() const override { return style_; }
  int TokenClass() const override { return 0; }

  void Next() override {
    const toolkit::StringView text = ScanText();
    const int length = static_cast<int>(text.size());
    const auto at = [&](int i) { return text[static_cast<std::size_t>(i)]; };
    const auto letter = [](toolkit::Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    const auto digit = [](toolkit::Char c) { return c >= u'0' && c <= u'9'; };
    tokenPos_ = run_;
    // On an empty line the first call already finishes, with tokenPos_ equal to run_ and no style.
    finished_ = run_ >= length;
    style_ = nullptr;
    if (finished_) {
    } else if (at(run_) == u'/' && run_ + 1 < length && at(run_ + 1) == u'/') {
      // A comment needs two slashes; a lone "/", even at the line's end, falls to the last branch
      // as a one-character token.
      style_ = comment;
      run_ = length;
    } else if (at(run_) == u' ' || at(run_) == u'\t') {
      style_ = space;
      while (run_ < length && (at(run_) == u' ' || at(run_) == u'\t')) ++run_;
    } else if (digit(at(run_))) {
      style_ = number;
      while (run_ < length && digit(at(run_))) ++run_;
    } else if (letter(at(run_))) {
      while (run_ < length && (letter(at(run_)) || digit(at(run_)))) ++run_;
      // The whole word is compared, so "return" is a keyword but "returned" or "if2" stays
      // unstyled.
      const toolkit::StringView word = text.substr(static_cast<std::size_t>(tokenPos_),
                                                   static_cast<std::size_t>(run_ - tokenPos_));
      for (const toolkit::StringView reserved : kKeywords)
        if (word == reserved) style_ = keyword;
    } else {
      // Any other character, such as punctuation, is a token of its own with no style, so each
      // call moves the scan on.
      ++run_;
    }
    TCodeCustomHighlighter::Next();
  }

  editor::TCodeHighlighterAttributes* comment;
  editor::TCodeHighlighterAttributes* keyword;
  editor::TCodeHighlighterAttributes* number;
  editor::TCodeHighlighterAttributes* space;

 private:
  static constexpr std::array<toolkit::StringView, 5> kKeywords{u"if", u"var", u"function", u"return", u"while"};

  editor::TCodeHighlighterAttributes* Attribute(const toolkit::String& name, toolkit::Color foreground, int style) {
    auto* attribute = new editor::TCodeHighlighterAttributes(name, name);
    attribute->SetForeground(foreground);
    attribute->SetStyle(style);
    RegisterAttribute(attribute);
    return attribute;
  }

  bool finished_ = false;
  editor::TCodeHighlighterAttributes* style_ = nullptr;
};
