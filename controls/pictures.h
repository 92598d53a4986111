#pragma once
// Picture helpers of the skinned controls: loading, cutting, tinting and
// fitting. Every picture they make is a 32-bit top-down picture whose
// pixels are read in place. Window shapes from mask pictures are
// BitmapToRegion and SetWindowShape of framework/bitmap_region.h.
//
// Button looks are CPictureCuts (framework/picture_cut.h): rectangles of a
// shared state picture, or pictures of their own. A dialog that loads its
// state pictures with LoadSharedPicture hands them to its buttons as
// StatePictures, and every look then references them; a bitmap handed
// instead stays its caller's and each look is copied out of it.

#include <windows.h>

#include <string>
#include <utility>

#include "framework/bitmap_region.h"
#include "framework/gdi_objects.h"
#include "framework/picture_cut.h"

namespace korvex {

// Reads a picture file (BMP, JPEG, GIF) into `bitmap` as a 32-bit picture and
// returns its size; a file that cannot be read leaves `bitmap` as it was and
// gives (0, 0).
SIZE LoadSkinPicture(const std::wstring& path, CBitmap& bitmap);

// Reads a picture file as a shared 32-bit picture that looks can reference;
// null when the file cannot be read.
SharedPicture LoadSharedPicture(const std::wstring& path);

// `target` becomes a new 32-bit picture holding the part of `source` at
// `rect` that lies inside it: a real copy, for those who want one. Nothing
// happens when the source is empty.
void CutPicture(CBitmap& target, HBITMAP source, const RECT& rect);

// A state picture handed to a button: a shared picture, which the button's
// looks reference, or a bitmap that stays the caller's, out of which each
// look is copied.
class StatePicture {
 public:
  StatePicture() = default;
  StatePicture(SharedPicture picture) : m_shared(std::move(picture)) {}
  StatePicture(HBITMAP bitmap) : m_bitmap(bitmap) {}
  StatePicture(const CBitmap& bitmap) : m_bitmap(bitmap) {}

  // `look` becomes the picture's part at `rect`, clipped to the picture
  // (see CPictureCut; an empty rectangle gives an empty look). Nothing
  // happens when the picture is empty, as with CutPicture.
  void CutInto(CPictureCut& look, const RECT& rect) const;
  // The picture's size; (0, 0) when there is none.
  SIZE Size() const;

 private:
  SharedPicture m_shared;
  HBITMAP m_bitmap = nullptr;
};

// A copy of `look` recoloured for a key colour: every pixel whose blue value
// h is not 0 shows the colour at brightness h/255 (h kept as its fourth
// byte); pixels with blue 0 keep their colour. Empty for an empty look.
CPictureCut TintedLook(const CPictureCut& look, BYTE red, BYTE green, BYTE blue);

// What skinned windows show where a picture is missing: the surface of a
// dialog or page under its contents, and the face of a button, each in a
// light frame, so that a skin that lost its pictures still shows where
// everything is.
inline constexpr COLORREF kPlainSurface = RGB(28, 30, 36);
inline constexpr COLORREF kPlainFace = RGB(46, 50, 58);
inline constexpr COLORREF kPlainFrame = RGB(120, 130, 146);
// Fills `rect` with `fill` in a one-pixel frame of kPlainFrame.
void FillPlain(HDC dc, const RECT& rect, COLORREF fill = kPlainSurface);
// A skinned dialog's background: `picture` (of `size`) copied to the top-left
// corner, or the plain surface over `client` when there is no picture.
void PaintBackground(HDC dc, HBITMAP picture, SIZE size, const RECT& client);

// Makes `picture` `targetHeight` rows tall keeping its top and bottom `edge`
// rows (a pop-up menu's pictures fitted to its rows; see
// korvex::pixels::FitRows). Nothing happens for an empty picture.
void FitPicture(CBitmap& picture, int targetHeight, int edge);

}  // namespace korvex
