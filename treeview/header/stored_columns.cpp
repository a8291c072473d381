// The columns as a form stores them: the "Columns" collection, one item per
// column with the properties a new column would not have, the caption and
// the hint as "WideText" and "WideHint".
#include <cstdint>
#include <limits>

#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/color.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/stored_values.h"

namespace treeview {

using namespace toolkit;

namespace {

// Each name sits at the index of its enum value. EnumValue writes names[index], and
// ApplyColumnProperty casts the index that AsEnum returns straight back to the enum, so reordering
// a table changes what stored texts mean.
constexpr const char16_t* kAlignmentNames[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
constexpr const char16_t* kBiDiModeNames[] = {u"bdLeftToRight", u"bdRightToLeft", u"bdRightToLeftNoAlign",
                                              u"bdRightToLeftReadingOnly"};
constexpr const char16_t* kCheckTypeNames[] = {u"ctNone", u"ctTriStateCheckBox", u"ctCheckBox", u"ctRadioButton",
                                               u"ctButton"};
constexpr const char16_t* kCheckStateNames[] = {u"csUncheckedNormal", u"csUncheckedPressed", u"csCheckedNormal",
                                                u"csCheckedPressed",  u"csMixedNormal",      u"csMixedPressed"};
constexpr const char16_t* kSortDirectionNames[] = {u"sdAscending", u"sdDescending"};
constexpr const char16_t* kLayoutNames[] = {u"blGlyphLeft", u"blGlyphRight", u"blGlyphTop", u"blGlyphBottom"};
// The same list serves StoredSetNames on writing and AsSet on reading, so a name's place ties it
// to an option bit in both directions.
constexpr const char16_t* kColumnOptionNames[] = {
    u"coAllowClick",  u"coDraggable",    u"coEnabled",    u"coParentBidiMode",        u"coParentColor",
    u"coResizable",   u"coShowDropMark", u"coVisible",    u"coAutoSpring",            u"coFixed",
    u"coSmartResize", u"coAllowFocus",   u"coDisableAnimatedResize", u"coWrapCaption", u"coUseCaptionAlignment"};
constexpr const char16_t* kColumnStyleNames[] = {u"vsText", u"vsOwnerDraw"};

// These are int's bounds held as 64-bit values, so AsInteger can test a wider stored number
// against them before the cast to int.
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// A value no setter gives is written as its number, which reading refuses.
template <std::size_t N>
TLTStoredValue EnumValue(const char16_t* const (&names)[N], int index) {
  // An index outside the table is written as an integer: an alignment of 5 against the three
  // alignment names is written as 5.
  if (index < 0 || static_cast<std::size_t>(index) >= N) return TLTStoredValue::OfInteger(index);
  return TLTStoredValue::OfIdentifier(names[index]);
}

// A named colour by its name, any other as its number.
TLTStoredValue ColorValue(Color color) {
  const String text = ColorToString(color);
  // A text starting with '$' means the colour has no name, and it is written as a number. Any
  // other text is written as an identifier.
  if (text[0] != u'$') return TLTStoredValue::OfIdentifier(text);
  return TLTStoredValue::OfInteger(color);
}

Color ColorOf(const TLTStoredValue& value) {
  if (value.kind == TLTStoredValue::Identifier) {
    Color color = 0;
    if (!StringToColor(value.text, color)) throw ReadError(u"Invalid value: unknown colour \"" + value.text + u"\"");
    return color;
  }
  // An integer colour may range from int's minimum up to 0xFFFFFFFF. The cast through uint32 keeps
  // the low 32 bits, so -1 and 4294967295 give the same colour.
  return static_cast<Color>(static_cast<std::uint32_t>(value.AsInteger(kIntMin, 0xFFFFFFFFLL)));
}

// Builds one collection item. A property is written only when it differs from the value it is
// compared with here. Position and Width are written every time.
std::vector<TLTStoredProperty> ColumnProperties(const TLazyTreeColumn& c) {
  std::vector<TLTStoredProperty> item;
  const TLTColumnOptions options = c.Options();
  auto add = [&item](const char16_t* name, TLTStoredValue value) { item.push_back({name, std::move(value)}); };
  if (c.Alignment() != taLeftJustify) add(u"Alignment", EnumValue(kAlignmentNames, c.Alignment()));
  // A column that follows the tree takes the tree's value when it is read.
  if (!options.Has(coParentBidiMode)) add(u"BiDiMode", EnumValue(kBiDiModeNames, static_cast<int>(c.BiDiMode())));
  // Without coUseCaptionAlignment the caption alignment is not written at all, whatever its value.
  if (options.Has(coUseCaptionAlignment) && c.CaptionAlignment() != taLeftJustify)
    add(u"CaptionAlignment", EnumValue(kAlignmentNames, c.CaptionAlignment()));
  if (c.CheckType() != ctCheckBox) add(u"CheckType", EnumValue(kCheckTypeNames, c.CheckType()));
  if (c.CheckState() != csUncheckedNormal) add(u"CheckState", EnumValue(kCheckStateNames, c.CheckState()));
  if (c.CheckBox()) add(u"CheckBox", TLTStoredValue::OfIdentifier(u"True"));
  // As with BiDiMode, a column with coParentColor leaves its colour out.
  if (!options.Has(coParentColor)) add(u"Color", ColorValue(c.Color()));
  if (c.DefaultSortDirection() != sdAscending)
    add(u"DefaultSortDirection", EnumValue(kSortDirectionNames, c.DefaultSortDirection()));
  if (c.ImageIndex() != -1) add(u"ImageIndex", TLTStoredValue::OfInteger(c.ImageIndex()));
  if (c.Layout() != blGlyphLeft) add(u"Layout", EnumValue(kLayoutNames, c.Layout()));
  if (c.Margin() != 4) add(u"Margin", TLTStoredValue::OfInteger(c.Margin()));
  if (c.MaxWidth() != 10000) add(u"MaxWidth", TLTStoredValue::OfInteger(c.MaxWidth()));
  if (c.MinWidth() != 10) add(u"MinWidth", TLTStoredValue::OfInteger(c.MinWidth()));
  // A non-default option set is written as a set of the names of its bits.
  if (!(options == kDefaultColumnOptions))
    add(u"Options", TLTStoredValue::OfSet(StoredSetNames(options.ToBits(), kColumnOptionNames)));
  add(u"Position", TLTStoredValue::OfInteger(c.Position()));
  if (c.Spacing() != 3) add(u"Spacing", TLTStoredValue::OfInteger(c.Spacing()));
  if (c.Style() != vsText) add(u"Style", EnumValue(kColumnStyleNames, c.Style()));
  if (c.Tag() != 0) add(u"Tag", TLTStoredValue::OfInteger(c.Tag()));
  add(u"Width", TLTStoredValue::OfInteger(c.Width()));
  // Text and hint are written under the Wide names. Reading accepts both those and the plain Text
  // and Hint.
  if (!c.Text().empty()) add(u"WideText", TLTStoredValue::OfText(c.Text()));
  if (!c.Hint().empty()) add(u"WideHint", TLTStoredValue::OfText(c.Hint()));
  return item;
}

// Converts one stored property and, with a column, applies it through the
// column's setter; without one it only checks, so that a text is refused
// before any column changes. Answers the position a "Position" gives.
std::int64_t ApplyColumnProperty(TLazyTreeColumn* c, const TLTStoredProperty& property) {
  const String& name = property.name;
  const TLTStoredValue& value = property.value;
  auto is = [&name](const char16_t* known) { return SameStoredName(name, known); };
  if (is(u"Alignment")) {
    const auto alignment = static_cast<TAlignment>(value.AsEnum(kAlignmentNames));
    if (c) c->SetAlignment(alignment);
  } else if (is(u"BiDiMode")) {
    const auto mode = static_cast<BiDiMode>(value.AsEnum(kBiDiModeNames));
    if (c) c->SetBiDiMode(mode);
  } else if (is(u"CaptionAlignment")) {
    const auto alignment = static_cast<TAlignment>(value.AsEnum(kAlignmentNames));
    if (c) c->SetCaptionAlignment(alignment);
  } else if (is(u"CheckType")) {
    const auto type = static_cast<TCheckType>(value.AsEnum(kCheckTypeNames));
    if (c) c->SetCheckType(type);
  } else if (is(u"CheckState")) {
    const auto state = static_cast<TCheckState>(value.AsEnum(kCheckStateNames));
    if (c) c->SetCheckState(state);
  } else if (is(u"CheckBox")) {
    const bool checkBox = value.AsBoolean();
    if (c) c->SetCheckBox(checkBox);
  } else if (is(u"Color")) {
    const Color color = ColorOf(value);
    if (c) c->SetColor(color);
  } else if (is(u"DefaultSortDirection")) {
    const auto direction = static_cast<TSortDirection>(value.AsEnum(kSortDirectionNames));
    if (c) c->SetDefaultSortDirection(direction);
  } else if (is(u"ImageIndex")) {
    const auto index = static_cast<int>(value.AsInteger(kIntMin, kIntMax));
    if (c) c->SetImageIndex(index);
  } else if (is(u"Layout")) {
    const auto layout = static_cast<TLTHeaderColumnLayout>(value.AsEnum(kLayoutNames));
    if (c) c->SetLayout(layout);
  } else if (is(u"Margin")) {
    const auto margin = static_cast<int>(value.AsInteger(kIntMin, kIntMax));
    if (c) c->SetMargin(margin);
  } else if (is(u"MaxWidth")) {
    const auto width = static_cast<int>(value.AsInteger(kIntMin, kIntMax));
    if (c) c->SetMaxWidth(width);
  } else if (is(u"MinWidth")) {
    const auto width = static_cast<int>(value.AsInteger(kIntMin, kIntMax));
    if (c) c->SetMinWidth(width);
  } else if (is(u"Options")) {
    const auto options = TLTColumnOptions::FromBits(value.AsSet(kColumnOptionNames));
    if (c) c->SetOptions(options);
  } else if (is(u"Position")) {
    // Only a non-negative position is accepted. It is returned so that CheckColumns can test it.
    const std::int64_t position = value.AsInteger(0, kIntMax);
    if (c) c->SetPosition(static_cast<TColumnPosition>(position));
    return position;
  } else if (is(u"Spacing")) {
    const auto spacing = static_cast<int>(value.AsInteger(kIntMin, kIntMax));
    if (c) c->SetSpacing(spacing);
  } else if (is(u"Style")) {
    const auto style = static_cast<TLazyTreeColumnStyle>(value.AsEnum(kColumnStyleNames));
    if (c) c->SetStyle(style);
  } else if (is(u"Tag")) {
    // Tag takes the pointer-sized range instead of int's.
    const auto tag = static_cast<std::intptr_t>(
        value.AsInteger(std::numeric_limits<std::intptr_t>::min(), std::numeric_limits<std::intptr_t>::max()));
    if (c) c->SetTag(tag);
  } else if (is(u"Width")) {
    const auto width = static_cast<int>(value.AsInteger(kIntMin, kIntMax));
    if (c) c->SetWidth(width);
  } else if (is(u"WideText") || is(u"Text")) {
    const String& text = value.AsText();
    if (c) c->SetText(text);
  } else if (is(u"WideHint") || is(u"Hint")) {
    const String& hint = value.AsText();
    if (c) c->SetHint(hint);
  } else {
    // An unknown name stops the read. In the checking pass, with a null column, this happens
    // before anything is cleared.
    throw ReadError(u"Property " + name + u" does not exist");
  }
  // -1 means no position was given. CheckColumns can tell it apart because accepted positions are
  // 0 or more.
  return -1;
}

// Both limits before any other property: one by one, a maximum below the
// new column's minimum (or a minimum above its maximum) would be lost, and
// so would the width they allow.
void ApplyWidthLimits(TLazyTreeColumn* column, const std::vector<TLTStoredProperty>& item) {
  // Starts from the new column's own limits, so an item that gives only one of them keeps the
  // other.
  int minWidth = column->MinWidth();
  int maxWidth = column->MaxWidth();
  for (const TLTStoredProperty& property : item) {
    // If a name appears twice, the last one wins here, just as it does in the later pass over each
    // property.
    if (SameStoredName(property.name, u"MinWidth")) minWidth = static_cast<int>(property.value.AsInteger(kIntMin, kIntMax));
    if (SameStoredName(property.name, u"MaxWidth")) maxWidth = static_cast<int>(property.value.AsInteger(kIntMin, kIntMax));
  }
  // With limits of 10 and 10000, an item giving MinWidth 20000 and MaxWidth 30000 arrives here as
  // the single pair (20000, 30000).
  column->SetWidthLimits(minWidth, maxWidth);
}

// Checks every item; a column without a position keeps its index as one.
void CheckColumns(const TLTStoredValue& value) {
  // Anything other than a collection is refused before any item is looked at.
  if (value.kind != TLTStoredValue::Collection)
    throw ReadError(u"Invalid value: a collection expected");
  const std::size_t count = value.items.size();
  // taken[p] records that an earlier item has claimed position p.
  std::vector<bool> taken(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t position = static_cast<std::int64_t>(i);
    for (const TLTStoredProperty& property : value.items[i]) {
      // A null column makes each property only convert, so a bad name or value is refused while
      // the old columns still stand.
      const std::int64_t given = ApplyColumnProperty(nullptr, property);
      // If an item gives Position twice, the later one counts.
      if (given >= 0) position = given;
    }
    // Every column must have a place of its own, or one would never show.
    if (position >= static_cast<std::int64_t>(count) || taken[static_cast<std::size_t>(position)])
      throw ReadError(u"Invalid value: column " + IntToString(static_cast<long long>(i)) + u" has position " +
                      IntToString(position) + u", which is taken or beyond the columns");
    taken[static_cast<std::size_t>(position)] = true;
  }
}

}  // namespace

// Columns are written in index order. Display order travels separately in each item's Position.
String TLTHeader::WriteColumns() const {
  TLTStoredValue value;
  value.kind = TLTStoredValue::Collection;
  for (int i = 0; i < columns_->Count(); ++i) value.items.push_back(ColumnProperties(*(*columns_)[i]));
  return FormatStoredValue(value);
}

void TLTHeader::ReadColumns(const String& text) {
  // Parsing and CheckColumns both finish before Clear, so a text that throws leaves the old
  // columns in place.
  const TLTStoredValue value = ParseStoredValue(text);
  CheckColumns(value);
  // loading_ is set for the stretch in which stored properties are applied to the columns one at a
  // time.
  loading_ = true;
  columns_->BeginUpdate();
  columns_->Clear();
  for (const std::vector<TLTStoredProperty>& item : value.items) {
    TLazyTreeColumn* column = columns_->Add();
    // The width limits go in before the item's other properties, Width among them.
    ApplyWidthLimits(column, item);
    for (const TLTStoredProperty& property : item) ApplyColumnProperty(column, property);
  }
  loading_ = false;
  columns_->EndUpdate();
  // ReorderPositions and FixMainColumn run only once the whole set is in place and the update has
  // ended.
  columns_->ReorderPositions();
  FixMainColumn();
  // The header's values are not read with the columns: none may stay with a column that went.
  const int count = columns_->Count();
  // With two columns read, a sort column of 4 becomes NoColumn. An index below the count is kept,
  // even though it may now name a different column. Negative values are left as they are.
  for (TColumnIndex* index : {&sortColumn_, &autoSizeIndex_, &tree_->focusedColumn_})
    if (*index >= count) *index = NoColumn;
}

}  // namespace treeview
