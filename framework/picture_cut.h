#pragma once
// Rectangles of shared pictures, drawn straight from their pixels.
//
// A skinned dialog cuts every button's looks out of a few full-size state
// pictures. Copying each look into a bitmap of its own would give a page of
// 130 buttons over a thousand small GDI bitmaps, each with its own memory
// block. Instead a look is a CPictureCut: a reference to the shared state
// picture (reference-counted, never changed after loading) plus the
// rectangle. Making one copies nothing; drawing one copies the rectangle's
// pixels to the target DC in one call; reading one (for tinting) reads the
// picture in place. The state picture lives as long as the last cut of it.
//
// A cut may also own its pixels outright (a tinted look, or a copy of a
// bitmap that stays its caller's); those are held in ordinary memory and
// are no GDI objects either.

#include <windows.h>

#include <memory>

#include "framework/dib_section.h"
#include "framework/pixels/pixel_image.h"

namespace korvex {

// A picture that several cuts read and nobody changes.
using SharedPicture = std::shared_ptr<const CDibSection>;

// Takes a freshly made picture into shared, read-only ownership (null for
// an empty one).
SharedPicture Share(CDibSection picture);

class CPictureCut {
 public:
  // An empty cut: draws nothing.
  CPictureCut() = default;
  // The part of `picture` at `rect`, clipped to the picture: a rectangle
  // that reaches outside it gives the part inside (whose top-left corner is
  // then the cut's), one wholly outside, an empty rectangle or an empty
  // picture an empty cut. A cut copies nothing and never holds more than
  // its picture, whatever the rectangle.
  CPictureCut(SharedPicture picture, const RECT& rect);
  // A cut that owns `image` whole.
  explicit CPictureCut(pixels::Image image);

  explicit operator bool() const { return m_width > 0 && m_rows.height > 0; }
  int Width() const { return m_width; }
  int Height() const { return m_rows.height; }

  // The cut's pixels, rows from the top, read in place.
  pixels::ConstImageView View() const;
  // Copies the cut to `dc` with its top-left corner at (x, y).
  void Draw(HDC dc, int x, int y) const;

 private:
  // Keeps the pixels alive.
  std::shared_ptr<const void> m_owner;
  // The full-width rows of the source that the cut spans (top-down, rows
  // `width` pixels apart), and which columns of them belong to the cut.
  pixels::ConstImageView m_rows;
  int m_left = 0;
  int m_width = 0;
};

}  // namespace korvex
