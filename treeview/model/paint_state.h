// How the tree paints and what painting keeps between rows and paints:
// the background picture, lines and buttons, the selection's look, the
// dotted-line pattern, and the row being painted.
#pragma once
#include <memory>

#include "toolkit/controls/custom_edit.h"
#include "toolkit/graphics/bitmap.h"
#include "treeview/model/tree_types.h"

namespace treeview {

struct TLTPaintState {
  std::unique_ptr<toolkit::Bitmap> Background = std::make_unique<toolkit::Bitmap>();
  int BackgroundOffsetX = 0;
  int BackgroundOffsetY = 0;
  TLTLineMode LineMode = lmNormal;
  // Of an animated expand or collapse, in milliseconds.
  int AnimationDuration = 200;
  TLTLineStyle LineStyle = lsDotted;
  TLTLineBits LineBits = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  TLTNodeAlignment NodeAlignment = naProportional;
  TLTButtonStyle ButtonStyle = bsRectangle;
  TLTButtonFillMode ButtonFillMode = fmTreeColor;
  TLTDrawSelectionMode DrawSelectionMode = smDottedRectangle;
  std::uint8_t SelectionBlendFactor = 128;
  int SelectionCurveRadius = 0;
  toolkit::String EmptyListMessage;
  // Single: the window's sunken client edge.
  toolkit::BorderStyle BorderStyle = toolkit::BorderStyle::Single;
  // The four expand buttons, and what they were drawn with: a change of any
  // colour makes them again.
  std::unique_ptr<toolkit::Bitmap> Buttons[4];
  toolkit::Color ButtonColors[3] = {};
  bool ButtonsForcedTheme = false;
  bool ButtonsStale = true;
  // While the tree gives its window a theme: the theme change that brings is its own.
  bool OwnThemeChange = false;
  // The canvas font's change event while hooked, and whether it fired.
  toolkit::NotifyEvent SavedFontChange;
  bool FontChanged = false;
  std::unique_ptr<toolkit::Bitmap> DottedPattern;
  toolkit::Color DottedColors[2] = {};
  // While painting: the row bitmap (nil unbuffered), the row's anchor and
  // its top in the content.
  toolkit::Bitmap* RowBitmap = nullptr;
  int RowAnchor = 0;
  int RowContentTop = 0;
};

}  // namespace treeview
