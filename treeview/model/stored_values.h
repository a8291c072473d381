// The values of the tree's stored properties (toolkit/core/filer.h), each
// one value in the notation forms show them in:
//
//   integer     -12, or $FF00000F in hexadecimal
//   identifier  taCenter, clWindow, True
//   string      'it''s'#8364' and more' (quoted runs and #code pieces, one
//               UTF-16 unit per code)
//   set         [coVisible, coFixed]
//   collection  <item Width = 120 WideText = 'Name' end item end>
//
// A stored text is untrusted: reading checks all of it and fails with
// toolkit::ReadError, saying what is wrong and where.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "toolkit/core/text.h"

namespace treeview {

struct TLTStoredProperty;

struct TLTStoredValue {
  enum Kind { Integer, Identifier, Text, Set, Collection };
  Kind kind = Integer;
  std::int64_t integer = 0;
  // The identifier or the string.
  toolkit::String text;
  std::vector<toolkit::String> members;
  // A collection's items, each its properties in stored order.
  std::vector<std::vector<TLTStoredProperty>> items;

  static TLTStoredValue OfInteger(std::int64_t value);
  static TLTStoredValue OfIdentifier(toolkit::String name);
  static TLTStoredValue OfText(toolkit::String value);
  static TLTStoredValue OfSet(std::vector<toolkit::String> names);

  // The value as a kind, or a ReadError naming the kind expected.
  std::int64_t AsInteger(std::int64_t min, std::int64_t max) const;
  const toolkit::String& AsText() const;
  bool AsBoolean() const;
  // The index of an identifier among names (case does not matter).
  int AsEnum(std::span<const char16_t* const> names) const;
  // A set of names as bits (bit n = names[n]).
  std::uint32_t AsSet(std::span<const char16_t* const> names) const;
};

struct TLTStoredProperty {
  toolkit::String name;
  TLTStoredValue value;
};

// The members of a set of bits by name, for writing.
std::vector<toolkit::String> StoredSetNames(std::uint32_t bits, std::span<const char16_t* const> names);

toolkit::String FormatStoredValue(const TLTStoredValue& value);
// The whole text must be one value.
TLTStoredValue ParseStoredValue(toolkit::StringView text);

// Whether a stored name is the one asked for; names are not case-sensitive.
bool SameStoredName(toolkit::StringView a, toolkit::StringView b);

// Runs read, turning its errors into one that names the owner and the
// property: "Error reading Tree1.Columns: ...".
void ReadStoredProperty(toolkit::StringView owner, toolkit::StringView property, const std::function<void()>& read);

}  // namespace treeview
