#pragma once
// Picture helpers of the skinned controls: loading, cutting, tinting and
// fitting. Every picture they make is a 32-bit top-down DIB section, so the
// next cut or tint reads its pixels in place. Window shapes from mask
// pictures are BitmapToRegion and SetWindowShape of framework/bitmap_region.h.

#include <windows.h>

#include <string>

#include "framework/bitmap_region.h"
#include "framework/gdi_objects.h"

namespace korvex {

// Reads a picture file (BMP, JPEG, GIF) into `bitmap` as a 32-bit picture and
// returns its size; a file that cannot be read leaves `bitmap` as it was and
// gives (0, 0). Load skin pictures with this: cutting from them is then a
// copy of pixels.
SIZE LoadSkinPicture(const std::wstring& path, CBitmap& bitmap);

// `target` becomes a new 32-bit picture of the rectangle's size holding that
// rectangle of `source` (parts outside the source black). Nothing happens
// when the source is empty.
void CutPicture(CBitmap& target, HBITMAP source, const RECT& rect);

// `target` becomes a copy of `source` recoloured for a key colour: every pixel
// whose blue value h is not 0 shows the colour at brightness h/255 (h kept as
// its fourth byte); pixels with blue 0 keep their colour. Nothing happens
// when the source is empty.
void TintPicture(CBitmap& target, HBITMAP source, BYTE red, BYTE green, BYTE blue);

// Makes `picture` `targetHeight` rows tall keeping its top and bottom `edge`
// rows (a pop-up menu's pictures fitted to its rows; see
// korvex::pixels::FitRows). Nothing happens for an empty picture.
void FitPicture(CBitmap& picture, int targetHeight, int edge);

}  // namespace korvex
