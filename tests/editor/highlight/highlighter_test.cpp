/*
 * Tests the custom highlighter base through a small scanner for a toy language, covering tokens
 * and line states, word and blank classes, wide-glyph positions, change notifications, attribute
 * lists, assignment, storage and registration. The tests drive the scanner the way an editor does:
 * clear or restore the range state, call StartLine to get the first token, then call Next until
 * ScanFinished. Each attribute setter reports to the highlighter, which passes the change on to
 * its hooks unless it is loading. Settings tests use an in-memory store, so nothing real is read
 * or written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/highlight/highlighter.h"
#include "editor/highlight/highlighter_list.h"

namespace highlighter_test {

using namespace editor;
using toolkit::SettingsRoot;
using toolkit::String;

namespace {

// A small language: words (the keyword "begin"), numbers, blanks, symbols
// and "{ }" comments that may run over several lines.
class TestHighlighter : public TCodeCustomHighlighter {
 public:
  // TokenClass returns these values directly, and tokens are compared by them.
  enum Kind { kComment, kIdentifier, kKeyword, kNumber, kSpace, kSymbol };
  // LineEndState reports kInComment when a line ends inside an open comment, so the next line
  // starts inside that comment.
  enum Range : TCodeRangeState { kNormal = 0, kInComment = 1 };

  explicit TestHighlighter(toolkit::Component* owner, bool caseSensitive = false)
      : TCodeCustomHighlighter(owner) {
    SetCaseSensitive(caseSensitive);
    comment_ = new TCodeHighlighterAttributes(u"Comment", u"Comment");
    RegisterAttribute(comment_);
    keyword_ = new TCodeHighlighterAttributes(u"Reserved word", u"Reserved word");
    RegisterAttribute(keyword_);
    number_ = new TCodeHighlighterAttributes(u"Number", u"Number");
    RegisterAttribute(number_);
    // The italic style is set before changes are bound. A later test relies on this to show that
    // the default is not stored.
    comment_->SetStyle(fsItalic);
    // Binding sends every attribute change to NotifyAttributeChange, which forwards it to the
    // change hooks.
    BindAttributeChanges(
        toolkit::NotifyEvent(static_cast<TCodeCustomHighlighter*>(this), &TCodeCustomHighlighter::NotifyAttributeChange));
  }
  static TCodeCustomHighlighter* Create(toolkit::Component* owner) { return new TestHighlighter(owner); }

  // Only indexes 0 and 1 are mapped; every other index gives null.
  TCodeHighlighterAttributes* CommonAttribute(int index) const override {
    return index == 0 ? comment_ : index == 1 ? keyword_ : nullptr;
  }
  bool ScanFinished() const override { return finished_; }
  TCodeHighlighterAttributes* TokenStyle() const override {
    switch (kind_) {
      case kComment: return comment_;
      case kKeyword: return keyword_;
      case kNumber: return number_;
      default: return nullptr;
    }
  }
  int TokenClass() const override { return kind_; }
  TCodeRangeState LineEndState() const override { return range_; }
  void RestoreState(TCodeRangeState state) override { range_ = state; }
  void ClearState() override { range_ = kNormal; }
  String SampleText() const override { return sample_; }
  void SetSampleText(const String& text) override { sample_ = text; }

  // Scans one token starting at run_. The token starts at tokenPos_, and run_ is left just past
  // the token's end.
  void Next() override {
    const toolkit::StringView text = ScanText();
    const int length = static_cast<int>(text.size());
    tokenPos_ = run_;
    // At the end of the line, the scan is marked finished and the base Next still runs.
    finished_ = run_ >= length;
    if (finished_) {
      TCodeCustomHighlighter::Next();
      return;
    }
    const auto at = [&](int i) { return text[static_cast<std::size_t>(i)]; };
    // A comment continues while the state is kInComment or begins at "{", and runs up to and
    // including "}". Without a "}" it takes the rest of the line and keeps kInComment, so "x
    // {open" ends in state 1.
    if (range_ == kInComment || at(run_) == u'{') {
      kind_ = kComment;
      range_ = kInComment;
      while (run_ < length && at(run_) != u'}') ++run_;
      if (run_ < length) {
        ++run_;
        range_ = kNormal;
      }
    } else if (IsIdentifierChar(at(run_)) && !(at(run_) >= u'0' && at(run_) <= u'9')) {
      while (run_ < length && IsIdentifierChar(at(run_))) ++run_;
      SetIdentifier(tokenPos_, run_ - tokenPos_);
      // TokenEquals follows the case-sensitivity setting, so "BEGIN" is a keyword only when the
      // scan ignores case.
      kind_ = TokenEquals(u"begin") ? kKeyword : kIdentifier;
    } else if (at(run_) >= u'0' && at(run_) <= u'9') {
      while (run_ < length && at(run_) >= u'0' && at(run_) <= u'9') ++run_;
      kind_ = kNumber;
    } else if (at(run_) <= u' ') {
      while (run_ < length && at(run_) <= u' ') ++run_;
      kind_ = kSpace;
    } else {
      // Any other character is a symbol one character long.
      ++run_;
      kind_ = kSymbol;
    }
    TCodeCustomHighlighter::Next();
  }

  TCodeHighlighterAttributes* comment_;
  TCodeHighlighterAttributes* keyword_;
  TCodeHighlighterAttributes* number_;

 private:
  int kind_ = kSpace;
  TCodeRangeState range_ = kNormal;
  bool finished_ = false;
  String sample_;
};

// Holds a token's text as UTF-8 with its class. The defaulted equality lets whole token lists be
// compared.
struct Token {
  std::string text;
  int kind;
  friend bool operator==(const Token&, const Token&) = default;
};

// Scans the lines the editor's way, keeping each line's end state.
std::vector<std::vector<Token>> ScanLines(TCodeCustomHighlighter& h, const std::vector<String>& lines,
                                          std::vector<TCodeRangeState>& states) {
  std::vector<std::vector<Token>> result;
  states.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only the first line starts from a cleared state. Each later line starts from the end state
    // of the line before it, which is how a comment crosses lines.
    if (i == 0) {
      h.ClearState();
    } else {
      h.RestoreState(states.back());
    }
    std::vector<Token> tokens;
    // StartLine already yields the first token, so each token is read before Next is called.
    for (h.StartLine(lines[i], static_cast<int>(i)); !h.ScanFinished(); h.Next())
      tokens.push_back({toolkit::ToUtf8(h.TokenText()), h.TokenClass()});
    states.push_back(h.LineEndState());
    result.push_back(tokens);
  }
  return result;
}

using K = TestHighlighter::Kind;

TEST(HighlighterTest, RangeStatesCarryACommentAcrossLines) {
  TestHighlighter h(nullptr);
  std::vector<TCodeRangeState> states;
  const auto tokens = ScanLines(h, {u"x {open", u"still", u"end} 42", u"y"}, states);
  // The first line opens a comment, the second stays inside it, and the third closes it at "}".
  EXPECT_EQ(states, (std::vector<TCodeRangeState>{1, 1, 0, 0}));
  EXPECT_EQ(tokens[0], (std::vector<Token>{{"x", K::kIdentifier}, {" ", K::kSpace}, {"{open", K::kComment}}));
  EXPECT_EQ(tokens[1], (std::vector<Token>{{"still", K::kComment}}));
  EXPECT_EQ(tokens[2], (std::vector<Token>{{"end}", K::kComment}, {" ", K::kSpace}, {"42", K::kNumber}}));
  EXPECT_EQ(tokens[3], (std::vector<Token>{{"y", K::kIdentifier}}));
  // Rescanning one line from its predecessor's state gives the same tokens.
  h.RestoreState(states[0]);
  h.StartLine(u"still", 1);
  EXPECT_EQ(h.TokenClass(), K::kComment);
}

TEST(HighlighterTest, CaseInsensitiveScanSeesLowerCaseButShowsTheText) {
  TestHighlighter insensitive(nullptr);
  // Scanning ignores case here, yet TokenText keeps the upper case of the line.
  insensitive.StartLine(u"BEGIN", 0);
  EXPECT_EQ(insensitive.TokenClass(), K::kKeyword);
  EXPECT_EQ(insensitive.TokenText(), u"BEGIN");
  EXPECT_EQ(insensitive.TokenStyle(), insensitive.keyword_);

  TestHighlighter sensitive(nullptr, true);
  sensitive.StartLine(u"BEGIN begin", 0);
  EXPECT_EQ(sensitive.TokenClass(), K::kIdentifier);
  // With case sensitivity, the first Next gives the space and the second gives "begin", which
  // starts at 6.
  sensitive.Next();
  sensitive.Next();
  EXPECT_EQ(sensitive.TokenClass(), K::kKeyword);
  EXPECT_EQ(sensitive.TokenStart(), 6);
}

TEST(HighlighterTest, ExpandedPositionsStepOverWideGlyphFillers) {
  TestHighlighter h(nullptr);
  // One filler before a letter: the letter's token ends two cells on.
  h.StartLineExpanded(u"a", String(1, kWideGlyphFiller) + u"a", 0);
  EXPECT_EQ(h.TokenStartExpanded(), 0);
  EXPECT_EQ(h.TokenTextExpanded(), String(1, kWideGlyphFiller) + u"a");
  // A wide character and its filler, then a number.
  String wide = u"\u6c49";
  wide += kWideGlyphFiller;
  wide += u" 12";
  h.StartLineExpanded(u"\u6c49 12", wide, 0);
  h.Next();
  h.Next();
  EXPECT_EQ(h.TokenText(), u"12");
  // "12" starts at 2 in the plain line but at 3 in the expanded one, because the wide character's
  // filler takes a cell.
  EXPECT_EQ(h.TokenStartExpanded(), 3);
  EXPECT_EQ(h.TokenTextExpanded(), u"12");
  // An expanded text shorter than the line never takes the scan past its end.
  h.StartLineExpanded(u"abc def", String(2, kWideGlyphFiller), 0);
  h.SkipToLineEnd();
  EXPECT_EQ(h.TokenTextExpanded(), u"");
  // Without an expanded line the expanded queries give the plain ones.
  h.StartLine(u"x y", 0);
  EXPECT_EQ(h.TokenTextExpanded(), u"x");
}

TEST(HighlighterTest, CharacterClasses) {
  TestHighlighter h(nullptr);
  struct Case {
    char16_t c;
    bool identifier, blank, separator;
  };
  const Case cases[] = {
      {u'a', true, false, false},    {u'_', true, false, false},     {u'7', true, false, false},
      {u'\t', false, true, true},    {u' ', false, true, true},      {u'~', false, false, true},
      {u'+', false, false, true},    {u'`', false, false, true},     {0x7F, false, true, false},
      {0xA7, false, false, true},    {0xB0, false, false, true},     {0xB4, false, false, true},
      {0xE9, false, true, false},    {0x6C49, false, true, false},   {u'@', false, false, true},
  };
  for (const Case& test : cases) {
    // The trace shows the character code of a failing case.
    SCOPED_TRACE(static_cast<int>(test.c));
    EXPECT_EQ(h.IsIdentifierChar(test.c), test.identifier);
    EXPECT_EQ(h.IsBlankChar(test.c), test.blank);
    EXPECT_EQ(h.IsWordSeparator(test.c), test.separator);
  }
  // The trailing "\r" counts as past the end, so index 1 is inside the line while 2 and 3 are past
  // it.
  h.StartLine(u"ab\r", 0);
  EXPECT_FALSE(h.PastLineEnd(1));
  EXPECT_TRUE(h.PastLineEnd(2));
  EXPECT_TRUE(h.PastLineEnd(3));
}

// Records the sender of each change notification it receives, in order.
class HookCounter : public toolkit::Object {
 public:
  void Changed(toolkit::Object* sender) { senders.push_back(sender); }
  toolkit::NotifyEvent Event() { return toolkit::NotifyEvent(this, &HookCounter::Changed); }
  std::vector<toolkit::Object*> senders;
};

TEST(HighlighterAttributesTest, ChangesReachTheHooksOnlyWhenValuesChange) {
  TestHighlighter h(nullptr);
  HookCounter hooks;
  h.AddChangeHook(hooks.Event());
  // Setting a value equal to the current one sends no notification.
  h.number_->SetBackground(h.number_->Background());
  EXPECT_TRUE(hooks.senders.empty());
  h.number_->SetForeground(toolkit::clRed);
  // Each SetEnabled call compares the new value with the old, so only the first call notifies,
  // with a null sender.
  h.SetEnabled(false);
  h.SetEnabled(false);
  EXPECT_EQ(hooks.senders, (std::vector<toolkit::Object*>{h.number_, nullptr}));
  // Defaults were kept when the changes were bound: only later changes are stored.
  EXPECT_TRUE(h.number_->ForegroundStored());
  EXPECT_FALSE(h.comment_->StyleStored());
  // While loading, changes are held back. Ending the load sends a single notification.
  h.SetLoading(true);
  h.number_->SetForeground(toolkit::clBlue);
  EXPECT_EQ(hooks.senders.size(), 2u) << "quiet while loading";
  h.SetLoading(false);
  EXPECT_EQ(hooks.senders.size(), 3u) << "loaded: one notification";
  // After the hook is removed, it gets nothing more.
  h.RemoveChangeHook(hooks.Event());
  h.number_->SetForeground(toolkit::clGreen);
  EXPECT_EQ(hooks.senders.size(), 3u);
}

TEST(HighlighterAttributesTest, ANestedNotificationKeepsTheOuterSender) {
  TestHighlighter h(nullptr);
  HookCounter first, last;
  h.AddChangeHook(first.Event());
  h.AddChangeHook(last.Event());
  bool nested = false;
  class Renotify : public toolkit::Object {
   public:
    std::function<void()> run;
    void Changed(toolkit::Object*) { run(); }
  } renotify;
  renotify.run = [&] {
    if (nested) return;
    nested = true;
    h.NotifyAttributeChange(nullptr);
  };
  // Last is removed and added again, so the hook order becomes first, renotify, last.
  h.RemoveChangeHook(last.Event());
  h.AddChangeHook(toolkit::NotifyEvent(&renotify, &Renotify::Changed));
  h.AddChangeHook(last.Event());
  h.number_->SetForeground(toolkit::clRed);
  // The nested null notification runs through every hook before the outer one resumes. First sees
  // number_ then null; last sees null then number_. The nested flag stops a second nesting.
  EXPECT_EQ(first.senders, (std::vector<toolkit::Object*>{h.number_, nullptr}));
  EXPECT_EQ(last.senders, (std::vector<toolkit::Object*>{nullptr, h.number_}));
}

TEST(HighlighterAttributesTest, AttributesAreListedByNameAndUnique) {
  TestHighlighter h(nullptr);
  // Attributes are listed sorted by name, not in the order they were registered.
  ASSERT_EQ(h.CountAttributes(), 3);
  EXPECT_EQ(h.AttributeAt(0)->Name(), u"Comment");
  EXPECT_EQ(h.AttributeAt(1)->Name(), u"Number");
  EXPECT_EQ(h.AttributeAt(2)->Name(), u"Reserved word");
  // An index outside 0 to 2 gives null.
  EXPECT_EQ(h.AttributeAt(3), nullptr);
  EXPECT_EQ(h.AttributeAt(-1), nullptr);
  try {
    // A second attribute named "Number" is refused with ListError, and the count stays at 3.
    h.RegisterAttribute(new TCodeHighlighterAttributes(u"Number", u"Other number"));
    FAIL();
  } catch (const toolkit::ListError& error) {
    EXPECT_EQ(error.Message(), u"String list does not allow duplicates");
  }
  EXPECT_EQ(h.CountAttributes(), 3);
}

TEST(HighlighterAttributesTest, AssignCopiesNamesakesOnly) {
  class Other : public TestHighlighter {
   public:
    Other() : TestHighlighter(nullptr) {
      extra_ = new TCodeHighlighterAttributes(u"Extra", u"Extra");
      RegisterAttribute(extra_);
    }
    TCodeHighlighterAttributes* extra_;
  } source;
  source.number_->SetForeground(toolkit::clRed);
  source.comment_->SetStyle(fsBold | fsUnderline);
  source.extra_->SetBackground(toolkit::clAqua);
  source.SetSampleText(u"sample");
  source.SetDefaultFilter(u"*.x");
  source.SetEnabled(false);

  TestHighlighter target(nullptr);
  // Only attributes with matching names are copied, so Extra is not added. The default filter and
  // the enabled flag are copied too.
  target.Assign(&source);
  EXPECT_EQ(target.number_->Foreground(), toolkit::clRed);
  EXPECT_EQ(target.comment_->Style(), fsBold | fsUnderline);
  EXPECT_EQ(target.CountAttributes(), 3);
  // The sample text is copied only between highlighters of the same class.
  EXPECT_EQ(target.SampleText(), u"") << "another class keeps its own sample";
  EXPECT_EQ(target.DefaultFilter(), u"*.x");
  EXPECT_FALSE(target.Enabled());

  TestHighlighter twin(nullptr), sameClass(nullptr);
  twin.SetSampleText(u"twin sample");
  sameClass.SetSampleText(u"mine");
  sameClass.Assign(&twin);
  EXPECT_EQ(sameClass.SampleText(), u"twin sample");
}

TEST(HighlighterAttributesTest, AttributeAssignNotifiesOnceWhenAnythingDiffered) {
  TCodeHighlighterAttributes a(u"A", u"A"), b(u"B", u"B");
  HookCounter changes;
  a.OnChange = changes.Event();
  b.SetForeground(toolkit::clRed);
  b.SetStyle(fsBold);
  // All the differing values are copied, the name among them, with one notification in total.
  a.Assign(&b);
  EXPECT_EQ(changes.senders.size(), 1u);
  EXPECT_EQ(a.Name(), u"B");
  // Assigning identical values again sends no notification.
  a.Assign(&b);
  EXPECT_EQ(changes.senders.size(), 1u);
}

TEST(HighlighterSettingsTest, AttributesRoundTripThroughTheStore) {
  toolkit::MemorySettingsStore store;
  const String key = u"Software\\Qel\\Highlighters\\Test";
  TestHighlighter source(nullptr);
  // Reading from an empty store reports false.
  EXPECT_FALSE(source.ReadFromRegistry(store, SettingsRoot::CurrentUser, key)) << "nothing stored yet";
  source.comment_->SetBackground(static_cast<toolkit::Color>(0xFF00000D));
  source.number_->SetForeground(0x123456);
  source.keyword_->SetStyle(fsBold | fsStrikeOut);
  ASSERT_TRUE(source.WriteToRegistry(store, SettingsRoot::CurrentUser, key));
  // Each attribute has its own subkey named after it. The style is stored as the integer of its
  // flag set: bold with strike-out gives 9.
  EXPECT_EQ(store.ReadInteger(SettingsRoot::CurrentUser, key + u"\\Reserved word", u"Style"), 9);

  TestHighlighter target(nullptr);
  ASSERT_TRUE(target.ReadFromRegistry(store, SettingsRoot::CurrentUser, key));
  EXPECT_EQ(target.comment_->Background(), static_cast<toolkit::Color>(0xFF00000D));
  EXPECT_EQ(target.number_->Foreground(), 0x123456);
  EXPECT_EQ(target.keyword_->Style(), fsBold | fsStrikeOut);
}

TEST(HighlighterSettingsTest, PartialAndDamagedSettings) {
  toolkit::MemorySettingsStore store;
  const String key = u"Software\\Qel\\Highlighters\\Test";
  const SettingsRoot user = SettingsRoot::CurrentUser;
  store.CreateKey(user, key + u"\\Number");
  store.WriteInteger(user, key + u"\\Number", u"Foreground", 0xFF);
  store.CreateKey(user, key + u"\\Comment");
  store.WriteString(user, key + u"\\Comment", u"Style", u"bold");
  store.WriteInteger(user, key + u"\\Comment", u"Background", 0x00FF00);

  TestHighlighter h(nullptr);
  // The result is false because one attribute key is missing and one style is text. The values
  // that are present and valid are still read.
  EXPECT_FALSE(h.ReadFromRegistry(store, user, key)) << "Reserved word is missing, Comment's style is text";
  EXPECT_EQ(h.number_->Foreground(), 0xFF);
  EXPECT_EQ(h.number_->Background(), toolkit::clNone) << "values not present stay";
  EXPECT_EQ(h.comment_->Background(), 0x00FF00) << "the good values of a damaged key are read";
  // The text style is skipped, so the comment keeps its default italic.
  EXPECT_EQ(h.comment_->Style(), fsItalic);
}

TEST(HighlighterSettingsTest, ImportOldLayout) {
  toolkit::MemorySettingsStore store;
  const SettingsRoot user = SettingsRoot::CurrentUser;
  const String key = u"Software\\Other\\Colors";
  store.CreateKey(user, key);
  // The third field gives the style letters, here bold and italic. The last two fields are palette
  // numbers for the foreground and background.
  store.WriteString(user, key, u"Comment", u"x,y,BI,0,0,12,14");
  store.WriteString(user, key, u"Defaults", u"x,y,,1,1");
  store.WriteString(user, key, u"Bad", u"x,y,U,0,0,16,1");

  TCodeHighlighterAttributes attribute(u"A", u"A");
  ASSERT_TRUE(attribute.ImportExternalRegistry(store, user, key, u"Comment", true));
  EXPECT_EQ(attribute.Foreground(), 0xFF0000);
  EXPECT_EQ(attribute.Background(), 0xFFFF00);
  EXPECT_EQ(attribute.Style(), fsBold | fsItalic);
  // With its fourth and fifth fields 1 and no palette numbers, the entry takes the window default
  // colours and an empty style.
  ASSERT_TRUE(attribute.ImportExternalRegistry(store, user, key, u"Defaults", true));
  EXPECT_EQ(attribute.Foreground(), toolkit::clWindowText);
  EXPECT_EQ(attribute.Background(), toolkit::clWindow);
  EXPECT_EQ(attribute.Style(), 0);
  // A palette number of 16 fails the import.
  EXPECT_FALSE(attribute.ImportExternalRegistry(store, user, key, u"Bad", true)) << "palette number 16";
  EXPECT_FALSE(attribute.ImportExternalRegistry(store, user, key, u"Missing", true));
  // The failed imports left the earlier background unchanged.
  EXPECT_EQ(attribute.Background(), toolkit::clWindow);
}

TEST(HighlighterSettingsTest, ImportNewLayout) {
  toolkit::MemorySettingsStore store;
  const SettingsRoot user = SettingsRoot::CurrentUser;
  const String key = u"Software\\Other\\Colors";
  const String path = key + u"\\Comment";
  store.CreateKey(user, path);
  store.WriteInteger(user, path, u"Foreground Color", 9);
  store.WriteString(user, path, u"Background Color New", u"clInfoBk");
  store.WriteString(user, path, u"Bold", u"True");
  store.WriteString(user, path, u"Italic", u"0");
  store.WriteString(user, path, u"Underline", u"false");
  store.WriteString(user, path, u"Default Foreground", u"False");

  TCodeHighlighterAttributes attribute(u"A", u"A");
  HookCounter changes;
  attribute.OnChange = changes.Event();
  // If any required value is missing, the import fails before anything is changed, so no
  // notification is sent.
  EXPECT_FALSE(attribute.ImportExternalRegistry(store, user, key, u"Comment", false))
      << "\"Default Background\" is missing";
  EXPECT_TRUE(changes.senders.empty()) << "and nothing changed";
  EXPECT_EQ(attribute.Foreground(), toolkit::clNone);

  store.WriteString(user, path, u"Default Background", u"FALSE");
  // Foreground number 9 becomes 0x0000FF, and the name "clInfoBk" becomes system colour 24. Of
  // "True", "0" and "false", only Bold ends up set.
  ASSERT_TRUE(attribute.ImportExternalRegistry(store, user, key, u"Comment", false));
  EXPECT_EQ(attribute.Foreground(), 0x0000FF);
  EXPECT_EQ(attribute.Background(), toolkit::SystemColor(24));
  EXPECT_EQ(attribute.Style(), fsBold);

  store.WriteString(user, path, u"Default Background", u"1");
  store.WriteString(user, path, u"Default Foreground", u"no");  // only "false" and "0" are false
  // Both Default flags now count as true, so the window default colours replace the stored ones.
  ASSERT_TRUE(attribute.ImportExternalRegistry(store, user, key, u"Comment", false));
  EXPECT_EQ(attribute.Foreground(), toolkit::clWindowText);
  EXPECT_EQ(attribute.Background(), toolkit::clWindow);
}

TEST(HighlighterListTest, ClassesAreRegisteredOnce) {
  const int index = RegisterHighlighterClass(&TestHighlighter::Create);
  // Registering the same factory again returns the index it already has.
  EXPECT_EQ(RegisterHighlighterClass(&TestHighlighter::Create), index);
  EXPECT_EQ(HighlighterClassList().Items(index), &TestHighlighter::Create);
  // The highlighter is made with no owner, so the test deletes it.
  TCodeCustomHighlighter* made = HighlighterClassList().Items(index)(nullptr);
  EXPECT_EQ(made->LanguageTitle(), u"<Unknown>");
  delete made;
}

}  // namespace

}  // namespace highlighter_test
