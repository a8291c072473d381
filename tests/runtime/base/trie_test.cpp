/*
 * Checks the key trie: how each code unit becomes one or more symbols, how keys fold case, how
 * nodes are shared and split, what lookups leave behind, and the order in which values are
 * visited. Most tests use TagTrie, whose values are small integers cast to pointers that must
 * never be freed. Each trie is made with new and ended with Release(). The one test that stores
 * LiveObject values uses a plain CTrie, so that trie releases its own values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/trie.h"
#include "support/alloc_counter.h"
#include "support/live_object.h"

using namespace runtime;

namespace {

// A trie of tagged pointers that owns nothing.
class TagTrie : public CTrie {
public:
  // Clear() runs here, while the no-op ReleaseItem override still applies, so no tag is ever
  // treated as an object.
  ~TagTrie() override { Clear(); }
  void ReleaseItem(void*) override {}
};

void* Tag(intptr_t n) { return reinterpret_cast<void*>(n); }

// Returns only the first n entries of the buffer, as TrieSymbols reports n. Eight bytes is enough,
// since the tests below show at most five symbols per code unit.
std::vector<int> Symbols(unsigned c) {
  uint8_t s[8];
  int n = TrieSymbols(c, s);
  return {s, s + n};
}

}  // namespace

TEST(Trie, AsciiLettersFoldCase) {
  auto* t = new TagTrie();
  t->Put(QT("Name"), Tag(1));
  EXPECT_EQ(t->IndexOf(QT("NAME")), Tag(1));
  EXPECT_EQ(t->IndexOf(QT("name")), Tag(1));
  // Put keeps the first value when the key is already there and returns that value. So Tag(2) is
  // dropped, and the key still reads Tag(1).
  EXPECT_EQ(t->Put(QT("nAmE"), Tag(2)), Tag(1)) << "an existing key keeps its value";
  EXPECT_EQ(t->IndexOf(QT("x")), nullptr);
  t->Put(QT("@x"), Tag(3));
  t->Put(QT("x"), Tag(4));
  EXPECT_EQ(t->IndexOf(QT("@x")), Tag(3));
  EXPECT_EQ(t->IndexOf(QT("x")), Tag(4));
  t->Release();
}

TEST(Trie, SymbolMapping) {
  struct Case {
    unsigned codeUnit;
    std::vector<int> symbols;
  } cases[] = {
      {'0', {0}}, {'9', {9}},   {'@', {10}},     {'A', {11}},       {'z', {36}},       {'_', {37}},
      {'$', {38}}, {32, {40, 32}}, {91, {40, 13, 2}}, {39, {40, 0, 1}}, {0, {40, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Symbols(c.codeUnit), c.symbols) << c.codeUnit;
}

TEST(Trie, LookupOfMissingKeyCreatesNothing) {
  auto* t = new TagTrie();
  EXPECT_EQ(t->IndexOf(QT("abc")), nullptr);
  EXPECT_TRUE(t->Empty());
  t->Put(QT("a"), Tag(1));
  EXPECT_EQ(t->IndexOf(QT("abc")), nullptr);
  int visited = 0;
  t->ForEach([](void* n, void*) { ++*static_cast<int*>(n); }, &visited);
  // Only the "a" entry counts, which shows the failed "abc" lookup added no valued node.
  EXPECT_EQ(visited, 1);
  t->Release();
}

TEST(Trie, EmptyKeyAddressesRootValue) {
  auto* t = new TagTrie();
  t->Put(QT(""), Tag(9));
  EXPECT_EQ(t->IndexOf(QT("")), Tag(9));
  t->Release();
}

TEST(Trie, ReplaceOverwritesAndReturnsNewValue) {
  auto* t = new TagTrie();
  t->Put(QT("k"), Tag(1));
  // With the last argument true, FindOrInsert overwrites the value and returns the new one, unlike
  // Put.
  EXPECT_EQ(t->FindOrInsert(QT("K"), Tag(2), false, true), Tag(2));
  EXPECT_EQ(t->IndexOf(QT("k")), Tag(2));
  t->Release();
}

TEST(Trie, ForEachVisitsPreOrderInCreationOrder) {
  auto* t = new TagTrie();
  t->Put(QT("b"), Tag(1));
  t->Put(QT("a"), Tag(2));
  t->Put(QT("ba"), Tag(3));
  t->Put(QT(""), Tag(4));
  std::vector<intptr_t> seen;
  t->ForEach([](void* out, void* v) { static_cast<std::vector<intptr_t>*>(out)->push_back(intptr_t(v)); }, &seen);
  // The root's value (4) comes first. Then "b" (1) and its child "ba" (3) come before "a" (2),
  // because "b" was created first.
  EXPECT_EQ(seen, (std::vector<intptr_t>{4, 1, 3, 2}));
  t->Release();
}

TEST(Trie, RawSymbolsWalkWithoutMapping) {
  auto* t = new TagTrie();
  const Char raw[] = {Char(11), Char(40), Char(5)};
  // With the third argument true, the units are taken as symbols as they stand. Symbol 41 is
  // beyond the top symbol 40, so it throws.
  t->FindOrInsert(TextView(raw, 3), Tag(7), true, false);
  const Char mapped[] = {Char('a'), Char(5)};  // 'a' is 11, then code unit 5 is 40, 5
  EXPECT_EQ(t->IndexOf(TextView(mapped, 2)), Tag(7));
  const Char bad[] = {Char(41)};
  EXPECT_ANY_THROW(t->FindOrInsert(TextView(bad, 1), Tag(8), true, false));
  t->Release();
}

TEST(Trie, ClearReleasesObjectValues) {
  auto* t = new CTrie();
  t->Put(QT("one"), new LiveObject());
  t->Put(QT("two"), new LiveObject());
  t->Put(QT("on"), new LiveObject());
  EXPECT_EQ(LiveObject::alive, 3);
  t->Clear();
  EXPECT_EQ(LiveObject::alive, 0);
  EXPECT_TRUE(t->Empty());
  t->Put(QT("three"), new LiveObject());
  t->Release();
  EXPECT_EQ(LiveObject::alive, 0);
}

#ifndef QEL_ANSI
TEST(Trie, OnlyAsciiLettersFoldAndEscapesAreNotDelimited) {
  auto* t = new TagTrie();
  t->Put(u"\u00e9", Tag(1));
  EXPECT_EQ(t->IndexOf(u"\u00c9"), nullptr) << "accented capitals are another key";
  t->Put(u"[5", Tag(2));
  // 7696 = 13 + 2*39 + 5*1521, which gives 40, 13, 2, 5. No end mark follows an escape, so this
  // walks the same path as '[' (40, 13, 2) followed by '5'.
  EXPECT_EQ(t->IndexOf(u"\u1E10"), Tag(2)) << "7696 walks 40, 13, 2, 5 like '[' then '5'";
  t->Release();
}
#endif

// SameKey agrees with the trie: two keys are the same exactly when a trie
// finds the second where the first was put.
TEST(Trie, SameKeyAgreesWithTheTrie) {
  // 149 = 32 + 3*39, which gives 40, 32, 3, the same symbols as " 3". The same pattern makes unit
  // 13 followed by '2' match '['.
  const Char c149 = Char(149), c13 = Char(13), c91 = Char('[');
  const std::vector<std::pair<Text, Text>> pairs = {
      {QT("Name"), QT("nAME")}, {QT("@x"), QT("x")},      {QT("a"), QT("ab")},    {QT(""), QT("")},
      {QT(""), QT("a")},        {Text(QT(" 3")), Text(1, c149)}, {Text(1, c13) + QT("2"), Text(1, c91)},
      {QT("x 3"), Text(QT("x")) + c149}, {Text(QT(" 3y")), Text(1, c149) + QT("Y")}, {QT(" 3"), QT(" 4")},
      {QT("_$"), QT("_$")},     {QT("a_"), QT("a$")},
  };
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& [a, b] = pairs[i];
    auto* t = new TagTrie();
    t->Put(a, Tag(1));
    const bool same = t->IndexOf(b) == Tag(1);
    EXPECT_EQ(SameKey(a, b), same) << "pair " << i;
    EXPECT_EQ(SameKey(b, a), same) << "pair " << i;
    t->Release();
  }
  EXPECT_TRUE(SameKey(QT(" 3"), Text(1, c149)));
  EXPECT_FALSE(SameKey(QT("a"), QT("b")));
}

// A long key costs a few allocations, not one node per symbol: a million
// code units of up to five symbols each once took over half a gigabyte.
TEST(Trie, LongKeysCostMemoryInProportionToTheirLength) {
  // A unit of 0xFFFF needs five symbols, so one node per symbol would mean five million nodes for
  // this key. The limit of 200 allocations covers all three puts.
  const Char wide = Char(sizeof(Char) == 1 ? 0xFF : 0xFFFF);
  const Text longKey(1000000, wide);
  Text sibling = longKey;
  sibling.back() = Char('a');
  auto* t = new TagTrie();
  const int64_t before = AllocationCount();
  t->Put(longKey, Tag(1));
  t->Put(sibling, Tag(2));
  t->Put(longKey.substr(0, 500000), Tag(3));
  EXPECT_LT(AllocationCount() - before, 200);
  EXPECT_EQ(t->IndexOf(longKey), Tag(1));
  EXPECT_EQ(t->IndexOf(sibling), Tag(2));
  EXPECT_EQ(t->IndexOf(longKey.substr(0, 500000)), Tag(3));
  EXPECT_EQ(t->IndexOf(longKey.substr(0, 500001)), nullptr);
  EXPECT_EQ(t->IndexOf(longKey + Char('a')), nullptr);
  std::vector<intptr_t> seen;
  t->ForEach([](void* out, void* v) { static_cast<std::vector<intptr_t>*>(out)->push_back(intptr_t(v)); }, &seen);
  // The half-length key lies on the path to both full keys, so its value comes before theirs in
  // pre-order.
  EXPECT_EQ(seen, (std::vector<intptr_t>{3, 1, 2}));
  t->Release();
}

// Keys that share a beginning and part at every kind of place: inside a
// shared run, at its end, and inside the symbols of one escaped code unit.
TEST(Trie, KeysPartingAnywhereKeepTheirValues) {
  const std::vector<std::string> keys = {"abcdef", "abcxyz", "abc", "ab", "abcdefg", "b",
                                         "",       "abcd",   "a b", "a c", "a\x7f"};
  auto key = [](const std::string& ascii) { return Text(ascii.begin(), ascii.end()); };
  auto* t = new TagTrie();
  // Put returns the value it stored when the key is new.
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(t->Put(key(keys[i]), Tag(intptr_t(i + 1))), Tag(intptr_t(i + 1)));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(t->IndexOf(key(keys[i])), Tag(intptr_t(i + 1))) << keys[i];
  for (const char* missing : {"abcde", "abcx", "a", "abcdefgh", "c", "a d"})
    EXPECT_EQ(t->IndexOf(key(missing)), nullptr) << missing;
  t->Release();
}
