#pragma once
// Where a skinned control goes, whatever its layout value says.
//
// Layout files are user-editable input: a rectangle may be huge, negative,
// inverted, zero-sized or outside the picture it is cut from. Every
// rectangle is clipped to its picture before a window is placed at it or a
// look is cut at it, so no window reaches past its dialog and no allocation
// is sized by an unchecked value.

#include <initializer_list>
#include <span>

#include "controls/core/skin_rect.h"
#include "framework/pixels/pixel_image.h"

namespace korvex::controls {

// A picture's (or a window's) size in pixels.
struct SkinExtent {
  int width = 0;
  int height = 0;
  friend bool operator==(const SkinExtent&, const SkinExtent&) = default;
};

// The side of the largest area a skin may cover when there is no picture to
// clip to: larger than any screen, small enough that every sum of two
// coordinates fits an int.
inline constexpr int kMaxSkinExtent = 16384;
inline constexpr SkinExtent kNoPictureExtent{kMaxSkinExtent, kMaxSkinExtent};

// The part of `rect` that lies in [0, extent.width) x [0, extent.height):
// never inverted and never outside. A rectangle with no such part becomes
// an empty one at the nearest point of the picture. An extent that is not
// positive counts as 0.
pixels::PixelRect ClipToExtent(const pixels::PixelRect& rect, SkinExtent extent);

// The extent `picture` stands for: its own size, or kNoPictureExtent when
// there is no picture (width or height not positive), capped at
// kMaxSkinExtent each way.
SkinExtent ExtentOrNoPicture(SkinExtent picture);

// A skinned button's window rectangle and the rectangle its looks are cut
// from.
struct SkinButtonPlace {
  pixels::PixelRect window;
  pixels::PixelRect cut;
  friend bool operator==(const SkinButtonPlace&, const SkinButtonPlace&) = default;
};

// The layout value's rectangle moved by the offsets, clipped to `picture`
// (see ExtentOrNoPicture) is the window; the looks are cut at the same
// place, or, with `cutAtOrigin`, at (0, 0) with the window's size moved by
// the offsets, clipped to the picture again.
SkinButtonPlace PlaceSkinButton(const SkinRect& parsed, int offsetX, int offsetY, bool cutAtOrigin,
                                SkinExtent picture);

// The size a window takes when its picture is missing: large enough for
// every rectangle of its contents (texts, buttons) with `margin` pixels
// right of and below the furthest one, and at least `minimum`. Rectangles
// are clipped to kNoPictureExtent first; empty ones do not count.
SkinExtent FallbackExtent(std::span<const pixels::PixelRect> contents, int margin, SkinExtent minimum);

// The size of a skinned window: that of the first picture in `pictures`
// (the caller lists them by authority: a mask that gave the window its
// shape, then its background) that exists, capped at kMaxSkinExtent; with
// none, FallbackExtent of its contents. A picture that does not exist has a
// width or height that is not positive.
SkinExtent SkinWindowExtent(std::initializer_list<SkinExtent> pictures,
                            std::span<const pixels::PixelRect> contents, int margin, SkinExtent minimum);

}  // namespace korvex::controls
