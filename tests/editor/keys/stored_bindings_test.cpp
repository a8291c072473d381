// The bindings an editor stores must load again, and a damaged stored
// short-cut is refused rather than bound to another key.
#include <gtest/gtest.h>

#include "editor/keys/key_stroke_changes.h"

namespace stored_bindings_test {

using namespace editor;

namespace {

// Loads into the default bindings what the editor writes of strokes.
void Reload(const TCodeEditKeyStrokes& strokes, TCodeEditKeyStrokes& loaded) {
  const TCodeKeystrokeChanges written = KeystrokeChangesFromDefaults(strokes);
  loaded.LoadDefaultBindings();
  RemoveKeystrokesOfText(loaded, written.Removed);
  AddKeystrokesOfText(loaded, written.Added);
}

TEST(StoredBindings, WhatIsWrittenReadsBack) {
  const struct {
    const char* name;
    TCodeEditorCommand command;
    toolkit::ShortCut first;
    toolkit::ShortCut second;
  } cases[] = {
      {"no keys pressed yet", ecUndo, 0, 0},
      {"only the second key", ecUndo, 0, 16450},
      {"a command without an identifier", static_cast<TCodeEditorCommand>(700), 16458, 0},
      {"a user command", static_cast<TCodeEditorCommand>(1005), 16458, 16459},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCodeEditKeyStrokes strokes(nullptr);
    strokes.LoadDefaultBindings();
    TCodeEditKeyStroke* item = strokes.Add();
    item->SetCommand(c.command);
    item->SetShortCut(c.first);
    item->SetShortCut2(c.second);
    TCodeEditKeyStrokes loaded(nullptr);
    Reload(strokes, loaded);
    ASSERT_EQ(loaded.Count(), strokes.Count());
    const TCodeEditKeyStroke* back = loaded.Items(loaded.Count() - 1);
    EXPECT_EQ(back->Command(), c.command);
    EXPECT_EQ(back->ShortCut(), c.first);
    EXPECT_EQ(back->ShortCut2(), c.second);
  }
  // Two bindings without keys clash with nothing.
  TCodeEditKeyStrokes strokes(nullptr);
  AddKeystrokesOfText(strokes, u"ecUndo 0 0\r\necRedo 0 0");
  EXPECT_EQ(strokes.Count(), 2);
}

// The raw key fields bind without checks: a binding of keys another holds
// is written, and loads again as it was.
TEST(StoredBindings, BindingsOfTheSameKeysReadBack) {
  const struct {
    const char* name;
    std::uint16_t key;
    toolkit::ShiftState shift;
  } cases[] = {
      {"Ctrl+C beside ecCopy's", u'C', toolkit::ssCtrl},
      {"Ctrl+C with a mouse button held", u'C', toolkit::ssCtrl | toolkit::ssLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCodeEditKeyStrokes strokes(nullptr);
    strokes.LoadDefaultBindings();
    TCodeEditKeyStroke* item = strokes.Add();
    item->SetCommand(ecCut);
    item->SetKey(c.key);
    item->SetShift(c.shift);
    TCodeEditKeyStrokes loaded(nullptr);
    Reload(strokes, loaded);
    ASSERT_EQ(loaded.Count(), strokes.Count());
    EXPECT_EQ(loaded.Items(loaded.Count() - 1)->Command(), ecCut);
    EXPECT_EQ(loaded.Items(loaded.Count() - 1)->ShortCut(), toolkit::scCtrl | u'C');
    EXPECT_EQ(KeystrokeChangesFromDefaults(loaded).Added, KeystrokeChangesFromDefaults(strokes).Added);
  }
}

TEST(StoredBindings, AShortCutWithUnknownBitsIsRefused) {
  // Ctrl+C with $1000, and a second key with $0100.
  for (const char16_t* line : {u"ecCut 20547 0", u"ecCut 16451 16707"}) {
    TCodeEditKeyStrokes strokes(nullptr);
    try {
      AddKeystrokesOfText(strokes, line);
      ADD_FAILURE() << "accepted " << toolkit::ToUtf8(line);
    } catch (const ECodeKeyError& error) {
      EXPECT_EQ(error.Message(), u"Invalid key binding: \"" + toolkit::String(line) +
                                     u"\" (a short-cut holds a key code and the bits of Shift $2000, Ctrl $4000 "
                                     u"and Alt $8000 only)");
    }
    EXPECT_EQ(strokes.Count(), 0);
  }
}

}  // namespace

}  // namespace stored_bindings_test
