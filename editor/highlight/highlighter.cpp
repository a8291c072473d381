/*
 * Holds the scan state and settings shared by every highlighter. StartLine and StartLineExpanded
 * reset the per-line positions through PrepareLine and call the virtual Next. A subclass's Next
 * moves run_ past one token and then calls this base Next, which moves a second cursor through the
 * expanded line so that each token can also be found in the expanded text. Attributes live in a
 * sorted string list keyed by name; the highlighter owns them and frees them. Changes reach
 * listeners through a notify chain, which is held back while the component is loading.
 */
#include "editor/highlight/highlighter.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "editor/text/unicode_text.h"

namespace editor {

TCodeCustomHighlighter::TCodeCustomHighlighter(toolkit::Component* owner)
    : Component(owner), changeHooks_(this) {
  // Sorting keeps AttributeAt in name order, and a second attribute with the same name raises an
  // error instead of being added.
  attributes_.SetSorted(true);
  attributes_.SetDuplicates(toolkit::Duplicates::Error);
}

TCodeCustomHighlighter::~TCodeCustomHighlighter() {
  // The list holds raw pointers to attributes the highlighter owns, so each one is deleted here.
  for (int i = attributes_.Count() - 1; i >= 0; --i) delete attributes_.GetObject(i);
}

void TCodeCustomHighlighter::Assign(const toolkit::Persistent* source) {
  const auto* other = dynamic_cast<const TCodeCustomHighlighter*>(source);
  if (!other) {
    Component::Assign(source);
    return;
  }
  if (other == this) return;
  // Attributes are matched by name. Own attributes with no match keep their values, and the other
  // highlighter's extra attributes are ignored.
  for (int i = 0; i < CountAttributes(); ++i) {
    TCodeHighlighterAttributes* own = AttributeAt(i);
    for (int j = 0; j < other->CountAttributes(); ++j) {
      const TCodeHighlighterAttributes* theirs = other->AttributeAt(j);
      if (theirs->Name() == own->Name()) {
        own->Assign(theirs);
        break;
      }
    }
  }
  // The sample text is copied only when both objects have the same dynamic type.
  if (typeid(*other) == typeid(*this)) SetSampleText(other->SampleText());
  SetDefaultFilter(other->DefaultFilter());
  SetEnabled(other->Enabled());
}

int TCodeCustomHighlighter::CountAttributes() const { return attributes_.Count(); }

TCodeHighlighterAttributes* TCodeCustomHighlighter::AttributeAt(int index) const {
  if (index < 0 || index >= attributes_.Count()) return nullptr;
  return static_cast<TCodeHighlighterAttributes*>(attributes_.GetObject(index));
}

void TCodeCustomHighlighter::RegisterAttribute(TCodeHighlighterAttributes* attribute) {
  // Freed here if the list cannot take it.
  std::unique_ptr<TCodeHighlighterAttributes> owned(attribute);
  attributes_.AddObject(owned->Name(), owned.get());
  // The list takes ownership only once AddObject has returned normally.
  owned.release();
}

void TCodeCustomHighlighter::NotifyAttributeChange(toolkit::Object* sender) {
  // While loading, no hook fires; Loaded fires them once when loading is done.
  if (ComponentState() & toolkit::csLoading) return;
  // A hook that notifies again must not change the sender the rest of this round sees.
  struct SenderScope {
    TCodeNotifyEventChain& chain;
    toolkit::Object* outer;
    ~SenderScope() { chain.SetSender(outer); }
  } scope{changeHooks_, changeHooks_.Sender()};
  changeHooks_.SetSender(sender);
  changeHooks_.FireAll();
}

void TCodeCustomHighlighter::BindAttributeChanges(const toolkit::NotifyEvent& handler) {
  for (int i = CountAttributes() - 1; i >= 0; --i) {
    TCodeHighlighterAttributes* attribute = AttributeAt(i);
    // Each attribute's current values become its defaults at the moment the handler is bound.
    attribute->OnChange = handler;
    attribute->KeepAsDefaults();
  }
}

void TCodeCustomHighlighter::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Changes that affect the whole highlighter reach the hooks with a null sender.
  NotifyAttributeChange(nullptr);
}

void TCodeCustomHighlighter::Loaded() {
  Component::Loaded();
  NotifyAttributeChange(nullptr);
}

void TCodeCustomHighlighter::PrepareLine(const toolkit::String& text, int lineNumber) {
  casedText_ = text;
  if (caseSensitive_) {
    // When the scan is case-sensitive, ScanText reads casedText_ directly, so no lower-case copy
    // is kept.
    scannedText_.clear();
  } else {
    scannedText_ = LowerCaseText(text);
  }
  run_ = 0;
  expandedRun_ = 0;
  // run_ and oldRun_ both start at 0, so the base Next moves nothing until a subclass has advanced
  // run_.
  oldRun_ = run_;
  tokenPos_ = 0;
  expandedTokenPos_ = 0;
  identStart_ = 0;
  identLength_ = 0;
  lineNumber_ = lineNumber;
}

void TCodeCustomHighlighter::StartLine(const toolkit::String& text, int lineNumber) {
  expandedText_.clear();
  hasExpanded_ = false;
  PrepareLine(text, lineNumber);
  Next();
}

void TCodeCustomHighlighter::StartLineExpanded(const toolkit::String& text, const toolkit::String& expanded,
                                               int lineNumber) {
  expandedText_ = expanded;
  hasExpanded_ = true;
  PrepareLine(text, lineNumber);
  Next();
}

void TCodeCustomHighlighter::Next() {
  // If run_ has not moved since the last call, the expanded cursor stays where it is.
  if (run_ == oldRun_) return;
  // In the expanded text, each token starts where the previous expanded token ended.
  expandedTokenPos_ = expandedRun_;
  if (hasExpanded_) {
    const int length = static_cast<int>(expandedText_.size());
    // Fillers are stepped over uncounted, never beyond the expanded line.
    for (int steps = run_ - oldRun_; steps > 0 && expandedRun_ < length; ++expandedRun_)
      if (expandedText_[static_cast<std::size_t>(expandedRun_)] != kWideGlyphFiller) --steps;
  }
  oldRun_ = run_;
}

void TCodeCustomHighlighter::SkipToLineEnd() {
  while (!ScanFinished()) Next();
}

bool TCodeCustomHighlighter::TokenEquals(toolkit::StringView text) const {
  // A length mismatch rejects the token before any text is compared.
  if (static_cast<int>(text.size()) != identLength_) return false;
  const toolkit::StringView scanned = ScanText();
  // An identifier whose bounds fall outside the scanned text never matches.
  if (identStart_ < 0 || identStart_ + identLength_ > static_cast<int>(scanned.size())) return false;
  return scanned.substr(static_cast<std::size_t>(identStart_), static_cast<std::size_t>(identLength_)) == text;
}

bool TCodeCustomHighlighter::PastLineEnd(int index) const {
  if (index < 0) return false;
  if (index >= LineLength()) return true;
  // A CR or LF counts as past the end, so a line that includes its terminator stops there.
  const toolkit::Char c = casedText_[static_cast<std::size_t>(index)];
  return c == u'\n' || c == u'\r';
}

int TCodeCustomHighlighter::Clamped(int index) const { return std::clamp(index, 0, LineLength()); }

toolkit::String TCodeCustomHighlighter::TokenText() const {
  const int start = Clamped(tokenPos_);
  // The end is never allowed before the start, so an inverted token gives an empty string.
  const int end = std::max(start, Clamped(run_));
  return casedText_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

toolkit::String TCodeCustomHighlighter::TokenTextExpanded() const {
  if (!hasExpanded_) return TokenText();
  const int length = static_cast<int>(expandedText_.size());
  const int start = std::clamp(expandedTokenPos_, 0, length);
  const int end = std::clamp(expandedRun_, start, length);
  return expandedText_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// Without expanded text, the expanded start is the plain token start.
int TCodeCustomHighlighter::TokenStartExpanded() const { return hasExpanded_ ? expandedTokenPos_ : tokenPos_; }

bool TCodeCustomHighlighter::ReadFromRegistry(const toolkit::SettingsStore& store, toolkit::SettingsRoot root,
                                              toolkit::StringView key) {
  if (!store.KeyExists(root, key)) return false;
  bool ok = true;
  // The read comes before && ok, so every attribute is still read after one of them fails.
  for (int i = 0; i < CountAttributes(); ++i) ok = AttributeAt(i)->ReadFromRegistry(store, root, key) && ok;
  return ok;
}

bool TCodeCustomHighlighter::WriteToRegistry(toolkit::SettingsStore& store, toolkit::SettingsRoot root,
                                             toolkit::StringView key) const {
  if (!store.CreateKey(root, key)) return false;
  bool ok = true;
  // As when reading, every attribute is written even after a failure.
  for (int i = 0; i < CountAttributes(); ++i) ok = AttributeAt(i)->WriteToRegistry(store, root, key) && ok;
  return ok;
}

bool TCodeCustomHighlighter::IsIdentifierChar(toolkit::Char c) const {
  // Only ASCII digits, letters and the underscore count as identifier characters.
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'_' || (c >= u'a' && c <= u'z');
}

bool TCodeCustomHighlighter::IsBlankChar(toolkit::Char c) const {
  // Anything that is neither an identifier character nor a separator counts as blank, so a
  // non-ASCII letter such as U+00E9 counts as blank too.
  if (c <= u' ') return true;
  return !IsIdentifierChar(c) && !IsWordSeparator(c);
}

bool TCodeCustomHighlighter::IsWordSeparator(toolkit::Char c) const {
  // The separators are everything up to '/', ':' to '@', '[' to '^', '`', '{' to '~', and U+00A7,
  // U+00B0 and U+00B4. The underscore U+005F stays an identifier character.
  return c <= 0x2F || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x5E) || c == 0x60 ||
         (c >= 0x7B && c <= 0x7E) || c == 0xA7 || c == 0xB0 || c == 0xB4;
}

}  // namespace editor
