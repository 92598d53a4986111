#pragma once
// Image buttons built from a skin: a rectangle from a layout document, looks
// cut from a group of state pictures, tool tip, toggle flag and caption.

#include <windows.h>

#include <string_view>

#include "controls/bitmap_btn.h"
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

// Creates `button` as a visible, owner-drawn child of `parent` with control
// identifier 0 at the rectangle of layout value `section`/`key` (moved by the
// offsets); cuts its four looks from the context's pictures; makes it a
// toggle button when the value's flag is set; gives it the value's tool tip
// (also when empty); with `withCaption`, the caption is the string document's
// value at the same section and key, indented `captionIndent` pixels from the
// left; stores `textAlignment` and, unless `textHeight` is -1, the caption
// font height. Returns false when the window could not be made.
bool CreateSkinButton(CBitmapBtn& button, std::u16string_view section, std::u16string_view key,
                      HWND parent, bool withCaption, int textAlignment, int captionIndent,
                      int textHeight, const SkinContext& context);

// The rectangle of a parsed layout value as a RECT.
inline RECT ToRect(const controls::SkinRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace korvex
