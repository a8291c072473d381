// The kinds of change an undo item records, numbered as stored: the
// editor's kinds and the two the undo list knows itself (what an empty list
// answers, and the break between groups).
#pragma once
#include <cstdint>

namespace editor {

namespace ck {
inline constexpr std::uint8_t Insert = 0;
inline constexpr std::uint8_t Paste = 1;
inline constexpr std::uint8_t DragDropInsert = 2;
inline constexpr std::uint8_t DeleteBackwardSelection = 3;
inline constexpr std::uint8_t DeleteSelection = 4;
inline constexpr std::uint8_t LineBreak = 5;
inline constexpr std::uint8_t Indent = 6;
inline constexpr std::uint8_t Unindent = 7;
inline constexpr std::uint8_t DeleteAfterCaret = 8;
inline constexpr std::uint8_t DeleteBeforeCaret = 9;
inline constexpr std::uint8_t GroupBegin = 10;
inline constexpr std::uint8_t GroupEnd = 11;
inline constexpr std::uint8_t PasteBegin = 12;
inline constexpr std::uint8_t PasteEnd = 13;
inline constexpr std::uint8_t BlockBegin = 14;
inline constexpr std::uint8_t BlockEnd = 15;
inline constexpr std::uint8_t SpecialBegin = 16;
inline constexpr std::uint8_t SpecialEnd = 17;
inline constexpr std::uint8_t CaseChange = 18;
inline constexpr std::uint8_t CaseChangeBlock = 19;
// The two kinds the undo list itself knows.
inline constexpr std::uint8_t NoChange = 20;
inline constexpr std::uint8_t GroupBreak = 21;
inline constexpr std::uint8_t Deletion = 22;
inline constexpr std::uint8_t FillSpaces = 23;
// A character typed over another: the item holds the one replaced.
inline constexpr std::uint8_t Overwrite = 24;
// The empty line a buffer keeps when every line goes, and the line an empty
// buffer gets for text put into it: undo and redo give them back and take
// them away, so that a buffer without lines comes back without lines.
inline constexpr std::uint8_t LastLineRemoved = 25;
inline constexpr std::uint8_t FirstLineAdded = 26;
}  // namespace ck

}  // namespace editor
