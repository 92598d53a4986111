#pragma once
// Image buttons built from a skin: a rectangle from a layout document, looks
// cut from a group of state pictures, tool tip, toggle flag and caption.

#include <windows.h>

#include <span>
#include <string_view>

#include "controls/bitmap_btn.h"
#include "controls/core/skin_place.h"
#include "controls/core/skin_rect.h"
#include "controls/pictures.h"

class CXmlDocument;

namespace korvex {

// What a dialog hands CreateSkinButton for all buttons cut from one group of
// pictures. Pictures loaded with LoadSharedPicture are referenced by every
// button's looks; plain bitmaps are copied into each look.
struct SkinContext {
  StatePicture normal;
  StatePicture hover;
  StatePicture pressed;
  StatePicture disabled;
  // Cut the looks at (0, 0) with the button's size (moved by the offsets)
  // instead of at the button's place.
  bool cutAtOrigin = false;
  // Where the rectangles are read: the module's button document
  // (Buttons.xml, FrameButtons.xml) or another layout (KeyboardButtons.xml).
  // None gives every button an empty rectangle.
  CXmlDocument* layout = nullptr;
  // Where captions are read (the module's string document).
  CXmlDocument* strings = nullptr;
  // Added to every rectangle read.
  int offsetX = 0;
  int offsetY = 0;
};

// How CreateSkinButton dresses a button beyond its layout value.
struct SkinButtonOptions {
  // Take the caption from the string document at the same section and key.
  bool withCaption = false;
  // 0 left, 1 centred, 16 word-wrapped, any other value right-aligned.
  int textAlignment = 1;
  // Pixels of the caption's indent from the left.
  int captionIndent = 0;
  // The caption font's height; -1 keeps the module's caption font height.
  int textHeight = -1;
};

// Creates `button` as a visible, owner-drawn child of `parent` with control
// identifier 0 at the rectangle of layout value `section`/`key`, moved by
// the offsets and clipped to the context's normal picture (the dialog's
// picture: see controls::PlaceSkinButton); cuts its four looks from the
// context's pictures; makes it a toggle button when the value's flag is set;
// gives it the value's tool tip (also when empty); dresses it as `options`
// say. Returns false when the window could not be made.
bool CreateSkinButton(CBitmapBtn& button, std::u16string_view section, std::u16string_view key,
                      HWND parent, const SkinButtonOptions& options, const SkinContext& context);

// The size a skinned dialog takes: its background picture's, or, when that
// is missing, one that holds `texts` (client rectangles it draws text in)
// and every child window, with a margin: the user can still read and
// answer it.
SIZE SkinDialogSize(HWND dialog, SIZE background, std::span<const RECT> texts);

// The rectangle of a parsed layout value as a RECT.
inline RECT ToRect(const controls::SkinRect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT ToRect(const pixels::PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace korvex
