#pragma once
// Cutting, tinting, fitting and mask scanning of 32-bit pixels.

#include <span>
#include <vector>

#include "framework/pixels/pixel_image.h"

namespace korvex::pixels {

// Copies `rect` of `source` into `target`, a top-down block of
// rect.Width() x rect.Height() pixels. Parts of the rectangle outside the
// source become 0 (black). An empty or inverted rectangle copies nothing.
void CutPixels(const ConstImageView& source, const PixelRect& rect, Pixel* target);

// Recolours a key picture for the key colour (red, green, blue): each pixel
// whose blue byte h is not 0 becomes blue b*h/255, green g*h/255, red
// r*h/255 (truncated) with h as its fourth byte; pixels with h = 0 keep their
// colour. So the blue value of the plain picture is the brightness at which
// the colour shows there. `target` has the size of `source` (it may be the
// same span).
void TintPixels(std::span<const Pixel> source, std::span<Pixel> target, std::uint8_t red,
                std::uint8_t green, std::uint8_t blue);

// A run of pixels of one row that belong to a window shape:
// [left, right) x [row, row + 1).
struct MaskRun {
  int left = 0;
  int right = 0;
  int row = 0;
  friend bool operator==(const MaskRun&, const MaskRun&) = default;
};

// Appends, row by row from the top and left to right, every run of pixels
// of which at least one of blue, green, red is below 255: pure white
// (255, 255, 255) is outside the shape whatever the fourth byte says.
void AppendMaskRuns(const ConstImageView& mask, std::vector<MaskRun>& runs);

// One block of rows copied by FitRows: `count` rows of the source starting at
// `from` land at `to` in the target.
struct RowCopy {
  int from = 0;
  int to = 0;
  int count = 0;
  friend bool operator==(const RowCopy&, const RowCopy&) = default;
};

// How a picture `height` rows tall becomes `targetHeight` rows tall while
// its top and bottom edges of `edge` rows stay intact (a pop-up menu's
// pictures fitted to its number of rows). The copies run in order; a later
// one may overwrite rows of an earlier one.
//  - shorter, edge < target: the first target-edge rows, then the last edge
//    rows below them;
//  - shorter, edge >= target: the lower target/2 rows are the picture's last
//    rows, the rows above them its first rows;
//  - taller: the whole picture at the top, then the middle band (rows edge to
//    height-edge) repeated downwards from row edge, and the picture's rows
//    from edge to the end placed so that they end at the target's last row.
//    A picture without a middle band (height <= 2 * edge) is repeated whole
//    instead.
// Every copy lies inside both pictures. Equal heights give one whole copy.
std::vector<RowCopy> FitRows(int height, int targetHeight, int edge);

// The picture fitted to `targetHeight` rows by FitRows (same width).
Image FitPixels(const ConstImageView& source, int targetHeight, int edge);

}  // namespace korvex::pixels
