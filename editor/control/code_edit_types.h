// The editor control's small types: selection modes, option bits, caret
// shapes, status changes, undo change kinds and event signatures.
#pragma once
#include <cstdint>
#include <vector>

#include "editor/keys/key_commands.h"
#include "editor/base/positions.h"
#include "editor/text/undo_kinds.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/method.h"
#include "toolkit/core/shortcut.h"
#include "toolkit/graphics/color.h"

namespace toolkit {
class Canvas;
}

namespace editor {

class TCodeEditMark;

// A failure of the editor control itself.
class ECodeEditError : public toolkit::Exception {
 public:
  using toolkit::Exception::Exception;
};

// One numbering everywhere: properties, undo records and streams.
enum TCodeSelectionMode : std::uint8_t { smNormal = 0, smLine = 1, smColumn = 2 };

using TCodeEditorOptions = std::uint32_t;
enum TCodeEditorOption : TCodeEditorOptions {
  eoAltSetsColumnMode = 1u << 0,
  eoAutoIndent = 1u << 1,
  eoAutoSizeMaxScrollWidth = 1u << 2,
  eoDisableScrollArrows = 1u << 3,
  eoDragDropEditing = 1u << 4,
  eoDropFiles = 1u << 5,
  eoEnhanceHomeKey = 1u << 6,
  eoEnhanceEndKey = 1u << 7,
  eoGroupUndo = 1u << 8,
  eoHalfPageScroll = 1u << 9,
  eoHideShowScrollbars = 1u << 10,
  eoKeepCaretX = 1u << 11,
  eoNoCaret = 1u << 12,
  eoNoSelection = 1u << 13,
  eoRightMouseMovesCursor = 1u << 14,
  eoScrollByOneLess = 1u << 15,
  eoScrollHintFollows = 1u << 16,
  eoScrollPastEof = 1u << 17,
  eoScrollPastEol = 1u << 18,
  eoShowScrollHint = 1u << 19,
  eoShowSpecialChars = 1u << 20,
  eoSmartTabDelete = 1u << 21,
  eoSmartTabs = 1u << 22,
  eoSpecialLineDefaultFg = 1u << 23,
  eoTabIndent = 1u << 24,
  eoTabsToSpaces = 1u << 25,
  eoTrimTrailingSpaces = 1u << 26,
};
inline constexpr TCodeEditorOptions kDefaultCodeEditorOptions = 0x026C0192;

// Positions compare line first, then character.
inline bool PosBefore(BufferPos a, BufferPos b) { return a.Line < b.Line || (a.Line == b.Line && a.Char < b.Char); }

enum class TCodeEditCaretType { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };

using TCodeStatusChanges = std::uint16_t;
namespace sc {
inline constexpr TCodeStatusChanges Deleted = 0x0001;
inline constexpr TCodeStatusChanges CaretX = 0x0002;
inline constexpr TCodeStatusChanges CaretY = 0x0004;
inline constexpr TCodeStatusChanges LeftChar = 0x0008;
inline constexpr TCodeStatusChanges TopLine = 0x0010;
inline constexpr TCodeStatusChanges InsertMode = 0x0020;
inline constexpr TCodeStatusChanges Modified = 0x0040;
inline constexpr TCodeStatusChanges Selection = 0x0080;
inline constexpr TCodeStatusChanges ReadOnly = 0x0100;
}  // namespace sc

// Commands that only hooks and events see.
inline constexpr TCodeEditorCommand ecGotFocus = 480;
inline constexpr TCodeEditorCommand ecLostFocus = 481;

using TCodeCommandEvent =
    toolkit::Method<void(toolkit::Object* sender, TCodeEditorCommand& command, toolkit::Char& ch, const void* data)>;
using TCodeHookedCommandEvent =
    toolkit::Method<void(toolkit::Object* sender, bool after, bool& handled, TCodeEditorCommand& command,
                         toolkit::Char& ch, const void* data, void* handlerData)>;
using TCodeStateChangeEvent = toolkit::Method<void(toolkit::Object* sender, TCodeStatusChanges changes)>;
using TCodeScrolledEvent = toolkit::Method<void(toolkit::Object* sender, int bar)>;
using TCodeHelpWordEvent = toolkit::Method<void(toolkit::Object* sender, const toolkit::String& word)>;
using TCodeFilesDroppedEvent =
    toolkit::Method<void(toolkit::Object* sender, int x, int y, const std::vector<toolkit::String>& files)>;
// Over the text: the buffer line and column under the mouse, and the cursor to show.
using TCodeCursorShapeEvent = toolkit::Method<void(toolkit::Object* sender, int line, int column, int& cursor)>;
using TCodeLineColorsEvent = toolkit::Method<void(toolkit::Object* sender, int line, bool& special,
                                                  toolkit::Color& foreground, toolkit::Color& background)>;

// Marks, the gutter and painting.
using TCodeBookmarkEvent = toolkit::Method<void(toolkit::Object* sender, TCodeEditMark*& mark)>;
using TCodeGutterClickEvent = toolkit::Method<void(toolkit::Object* sender, toolkit::MouseButton button, int x, int y,
                                                   int line, TCodeEditMark* mark)>;
using TCodeGutterLineTextEvent = toolkit::Method<void(toolkit::Object* sender, int line, toolkit::String& text)>;
using TCodeGutterLinePaintEvent = toolkit::Method<void(toolkit::Object* sender, int line, int x, int y)>;
using TCodePaintEvent = toolkit::Method<void(toolkit::Object* sender, toolkit::Canvas& canvas)>;
// kind: 0 before a change, 1 after it.
using TCodeTransientPaintEvent = toolkit::Method<void(toolkit::Object* sender, toolkit::Canvas& canvas, int kind)>;
using TCodeSearchNotFoundEvent = toolkit::Method<void(toolkit::Object* sender, const toolkit::String& search)>;
// Answers in action: 0 cancel, 1 skip this match, 2 replace it, 3 replace
// it and every later match without asking.
using TCodeReplaceTextEvent =
    toolkit::Method<void(toolkit::Object* sender, const toolkit::String& search, const toolkit::String& replacement,
                         int line, int column, int& action)>;

}  // namespace editor
