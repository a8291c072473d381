// Colours another editor left in the registry, in either of its two layouts.
#include <vector>

#include "editor/highlight/highlighter_attributes.h"

namespace editor {

namespace {

// Sixteen colours, indexed by the palette numbers 0 to 15 that both layouts of the other editor
// store.
constexpr toolkit::Color kPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Looks up a palette number; outside 0 to 15 it answers false and leaves color as it was.
bool PaletteColor(long long number, toolkit::Color& color) {
  if (number < 0 || number > 15) return false;
  color = kPalette[number];
  return true;
}

bool PaletteColor(toolkit::StringView text, toolkit::Color& color) {
  long long number = 0;
  // At most four digits keeps number far from overflow; no sign is accepted, so "-1" fails the
  // digit test, "16" fails the range check and "0012" gives entry 12.
  if (text.empty() || text.size() > 4) return false;
  for (const toolkit::Char c : text) {
    if (c < u'0' || c > u'9') return false;
    number = number * 10 + (c - u'0');
  }
  return PaletteColor(number, color);
}

// Cuts text at commas into exactly wanted items: it stops once wanted are taken and pads a shorter
// list with empty strings, so "3,,B" with wanted 7 gives "3", "", "B" and four empty items.
std::vector<toolkit::String> SplitItems(toolkit::StringView text, std::size_t wanted) {
  std::vector<toolkit::String> items;
  std::size_t start = 0;
  while (items.size() < wanted && start <= text.size()) {
    std::size_t end = text.find(u',', start);
    if (end == toolkit::StringView::npos) end = text.size();
    items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  items.resize(wanted);
  return items;
}

// Only "FALSE" in any case, and "0", count as false; any other text, "Yes" or "2" included, counts
// as true.
bool TextIsTrue(const toolkit::String& text) {
  const toolkit::String upper = toolkit::UpperCase(text);
  return upper != u"FALSE" && upper != u"0";
}

// A colour in the class library's notation; system colours take the editor's form.
bool ColorFromText(toolkit::StringView text, toolkit::Color& color) {
  if (!toolkit::StringToColor(text, color)) return false;
  // A value with the system colour flag becomes the system colour numbered by its low byte.
  if (color & toolkit::kSystemColorFlag) color = toolkit::SystemColor(color & 0xFF);
  return true;
}

// Holds the values until the whole import has succeeded, so a failure leaves the attributes
// untouched.
struct Imported {
  toolkit::Color background;
  toolkit::Color foreground;
  TCodeFontStyles style;
};

bool ImportOldLayout(const toolkit::SettingsStore& store, toolkit::SettingsRoot root, toolkit::StringView key,
                     toolkit::StringView name, Imported& result) {
  // The old layout is one text value called name under key; its items 2 to 6 are the style
  // letters, the default-foreground and default-background marks, and the foreground and
  // background palette numbers.
  const std::optional<toolkit::String> text = store.ReadString(root, key, name);
  if (!text) return false;
  const std::vector<toolkit::String> items = SplitItems(*text, 7);
  // Only the exact text "1" picks the default window colour, and the palette item is then not
  // read; a missing item is empty and fails PaletteColor.
  if (items[4] == u"1") {
    result.background = toolkit::clWindow;
  } else if (!PaletteColor(items[6], result.background)) {
    return false;
  }
  if (items[3] == u"1") {
    result.foreground = toolkit::clWindowText;
  } else if (!PaletteColor(items[5], result.foreground)) {
    return false;
  }
  const toolkit::String& flags = items[2];
  result.style = 0;
  // The letters are found anywhere in the item and case matters, so "BU" gives bold and underline
  // while "b" gives nothing.
  if (flags.find(u'B') != toolkit::String::npos) result.style |= fsBold;
  if (flags.find(u'I') != toolkit::String::npos) result.style |= fsItalic;
  if (flags.find(u'U') != toolkit::String::npos) result.style |= fsUnderline;
  return true;
}

// The palette number in integerName, else the colour text in textName.
bool ReadNewLayoutColor(const toolkit::SettingsStore& store, toolkit::SettingsRoot root, const toolkit::String& key,
                        toolkit::StringView integerName, toolkit::StringView textName, toolkit::Color& color) {
  // When the integer value exists it alone decides, so an out-of-range number fails even if the
  // text value holds a good colour.
  if (const std::optional<std::int32_t> number = store.ReadInteger(root, key, integerName))
    return PaletteColor(*number, color);
  const std::optional<toolkit::String> text = store.ReadString(root, key, textName);
  return text && ColorFromText(*text, color);
}

bool ImportNewLayout(const toolkit::SettingsStore& store, toolkit::SettingsRoot root, toolkit::StringView key,
                     toolkit::StringView name, Imported& result) {
  toolkit::String path(key);
  path += u'\\';
  path += name;
  // The new layout is a subkey name under key holding five flag texts and the colour values; every
  // flag text must be present, even for a colour that is not read.
  if (!store.KeyExists(root, path)) return false;
  const toolkit::Char* const flagNames[] = {u"Bold", u"Italic", u"Underline", u"Default Foreground",
                                            u"Default Background"};
  bool flags[5];
  for (int i = 0; i < 5; ++i) {
    const std::optional<toolkit::String> text = store.ReadString(root, path, flagNames[i]);
    if (!text) return false;
    flags[i] = TextIsTrue(*text);
  }
  // Index 4 is the default-background flag and index 3 the default-foreground flag, following the
  // order of flagNames.
  if (flags[4]) {
    result.background = toolkit::clWindow;
  } else if (!ReadNewLayoutColor(store, root, path, u"Background Color", u"Background Color New",
                                 result.background)) {
    return false;
  }
  if (flags[3]) {
    result.foreground = toolkit::clWindowText;
  } else if (!ReadNewLayoutColor(store, root, path, u"Foreground Color", u"Foreground Color New",
                                 result.foreground)) {
    return false;
  }
  result.style = (flags[0] ? fsBold : 0) | (flags[1] ? fsItalic : 0) | (flags[2] ? fsUnderline : 0);
  return true;
}

}  // namespace

bool TCodeHighlighterAttributes::ImportExternalRegistry(const toolkit::SettingsStore& store,
                                                        toolkit::SettingsRoot root, toolkit::StringView key,
                                                        toolkit::StringView name, bool oldLayout) {
  Imported imported{};
  const bool found = oldLayout ? ImportOldLayout(store, root, key, name, imported)
                               : ImportNewLayout(store, root, key, name, imported);
  if (!found) return false;
  // Reached only when every value was read; the setters then apply background, foreground and
  // style in that order.
  SetBackground(imported.background);
  SetForeground(imported.foreground);
  SetStyle(imported.style);
  return true;
}

}  // namespace editor
