/*
 * Splits key-alias text into name/value pairs, keeps them sorted by name in the active run's part,
 * and answers word lookups by binary search. ReadKeyAliases only parses, LoadKeyAliasText sorts
 * and replaces the run's table, and KeyAlias searches it. The table lives in a run part, so each
 * new run starts with an empty table.
 */
#include "runtime/parse/key_alias.h"

#include <algorithm>

#include "runtime/lib/run_state.h"
#include "runtime/sys/file_text.h"

namespace runtime {

namespace {

struct TKeyAliasRun : CRunPart {
  std::vector<CKeyAlias> table;
};

std::vector<CKeyAlias>& Table() { return ActiveRunPart<TKeyAliasRun>().table; }

bool NameBefore(const CKeyAlias& a, const CKeyAlias& b) { return a.name < b.name; }

}  // namespace

std::vector<CKeyAlias> ReadKeyAliases(TextView fileText) {
  std::vector<CKeyAlias> pairs;
  CKeyAlias pair;
  Text* part = &pair.name;
  bool lineOpen = false;
  for (size_t i = 0; i < fileText.size(); ++i) {
    const Char c = fileText[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one line end; an empty line still yields a pair with empty name and value.
      if (c == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n') ++i;
      pairs.push_back(std::move(pair));
      pair = CKeyAlias();
      part = &pair.name;
      lineOpen = false;
      continue;
    }
    lineOpen = true;
    if (c == '=')
      part = &pair.value;
    else
      part->push_back(c);
  }
  // Text ending in a line end adds no further empty pair.
  if (lineOpen) pairs.push_back(std::move(pair));
  return pairs;
}

void LoadKeyAliasText(TextView fileText) {
  std::vector<CKeyAlias> pairs = ReadKeyAliases(fileText);
  if (pairs.empty()) return;
  // Stable sorting keeps file order among equal names, so the lower_bound in KeyAlias finds the
  // first listed.
  std::stable_sort(pairs.begin(), pairs.end(), NameBefore);
  Table() = std::move(pairs);
}

void LoadKeyAliases(TextView fileName) { LoadKeyAliasText(ReadFileText(fileName, 0)); }

TextView KeyAlias(TextView word) {
  const std::vector<CKeyAlias>& table = Table();
  auto it = std::lower_bound(table.begin(), table.end(), word,
                             [](const CKeyAlias& a, TextView w) { return TextView(a.name) < w; });
  // A word with no pair comes back unchanged; a pair with an empty value gives an empty view.
  return it != table.end() && it->name == word ? TextView(it->value) : word;
}

}  // namespace runtime
