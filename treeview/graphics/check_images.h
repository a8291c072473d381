// The check images every tree shares: the built-in strips (light and dark
// checks and ticks, flat, XP, utilities) and two sets drawn like the
// system's buttons, made when first asked for.
#pragma once
#include "toolkit/graphics/image_list.h"
#include "treeview/model/tree_options.h"

namespace treeview {

// Fills the list with the square images of a built-in strip, left to right;
// the strip's top-left pixel is the transparent colour. With mapColors,
// white, silver and grey become the window, face and shadow colours.
void LoadBuiltInStrip(toolkit::ImageList& list, toolkit::StringView name, bool mapColors);
// 25 images the size of a menu check mark plus 3: an empty one, radio
// buttons, check boxes and three-state boxes (normal, hot, pushed,
// disabled; unchecked then checked), then the four push buttons of the dark
// check strip (the flat strip for the flat set).
void BuildSystemCheckImages(toolkit::ImageList& list, bool flat);

// The shared list for a kind; nullptr for ckCustom (the tree's own list).
toolkit::ImageList* CheckImagesOfKind(TCheckImageKind kind);
// The strips of the sort glyphs and other header marks.
toolkit::ImageList& UtilityImages();
// Loads the strips that follow the system colours again.
void ReloadBuiltInStrips();
// Frees the shared lists; they are made again when next asked for.
void ReleaseCheckImages();

}  // namespace treeview
