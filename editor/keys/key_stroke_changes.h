// The bindings that differ from the default table, as an editor stores them
// ("RemovedKeystrokes", "AddedKeystrokes"): one binding a line, the
// command's identifier (its number for a user command) and the first and
// second short-cut as numbers, e.g. "ecCopy 16451 0".
#pragma once
#include "editor/keys/key_strokes.h"

namespace editor {

struct TCodeKeystrokeChanges {
  // Default bindings the table lacks, and bindings the defaults lack.
  toolkit::String Removed;
  toolkit::String Added;
  bool Empty() const { return Removed.empty() && Added.empty(); }
};

TCodeKeystrokeChanges KeystrokeChangesFromDefaults(const TCodeEditKeyStrokes& strokes);
// Bad lines raise ECodeKeyError naming the line; so does adding a key that
// is bound already.
void RemoveKeystrokesOfText(TCodeEditKeyStrokes& strokes, toolkit::StringView text);
void AddKeystrokesOfText(TCodeEditKeyStrokes& strokes, toolkit::StringView text);

}  // namespace editor
