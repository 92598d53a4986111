/*
 * Keeps layout-file rectangles inside a picture. ClipToExtent clips, and ExtentOrNoPicture chooses
 * the extent to clip to. PlaceSkinButton shifts a parsed rectangle by the offsets, then clips both
 * the window and the cut rectangle. SkinWindowExtent sizes a window from its first existing
 * picture, otherwise from FallbackExtent over its contents.
 */
#include "controls/core/skin_place.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvex::controls {
namespace {

// A sum of two ints that cannot overflow, brought back into the int range
// (the result is clipped to an extent afterwards anyway).
int SaturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

pixels::PixelRect ClipToExtent(const pixels::PixelRect& rect, SkinExtent extent) {
  const int width = std::max(extent.width, 0);
  const int height = std::max(extent.height, 0);
  pixels::PixelRect clipped;
  clipped.left = std::clamp(rect.left, 0, width);
  clipped.top = std::clamp(rect.top, 0, height);
  // Right and bottom are clamped from the already clipped left and top, so an inverted rectangle
  // such as left 50, right 10 becomes the empty span 50..50.
  clipped.right = std::clamp(rect.right, clipped.left, width);
  clipped.bottom = std::clamp(rect.bottom, clipped.top, height);
  return clipped;
}

SkinExtent ExtentOrNoPicture(SkinExtent picture) {
  if (picture.width <= 0 || picture.height <= 0) return kNoPictureExtent;
  return {std::min(picture.width, kMaxSkinExtent), std::min(picture.height, kMaxSkinExtent)};
}

SkinButtonPlace PlaceSkinButton(const SkinRect& parsed, int offsetX, int offsetY, bool cutAtOrigin,
                                SkinExtent picture) {
  const SkinExtent extent = ExtentOrNoPicture(picture);
  // Layout values and offsets may be any int; saturating keeps each sum from overflowing before
  // clipping.
  const pixels::PixelRect moved{SaturatingAdd(parsed.left, offsetX), SaturatingAdd(parsed.top, offsetY),
                                SaturatingAdd(parsed.right, offsetX), SaturatingAdd(parsed.bottom, offsetY)};
  SkinButtonPlace place;
  place.window = ClipToExtent(moved, extent);
  if (!cutAtOrigin) {
    place.cut = place.window;
    return place;
  }
  // Example: offsets (4, 6) and a window clipped to (10, 10)-(40, 30) give a cut at (4, 6)-(34,
  // 26) before it is clipped again.
  const pixels::PixelRect atOrigin{offsetX, offsetY,
                                   SaturatingAdd(offsetX, place.window.right - place.window.left),
                                   SaturatingAdd(offsetY, place.window.bottom - place.window.top)};
  place.cut = ClipToExtent(atOrigin, extent);
  return place;
}

SkinExtent FallbackExtent(std::span<const pixels::PixelRect> contents, int margin, SkinExtent minimum) {
  SkinExtent extent{std::clamp(minimum.width, 0, kMaxSkinExtent), std::clamp(minimum.height, 0, kMaxSkinExtent)};
  margin = std::clamp(margin, 0, kMaxSkinExtent);
  for (const pixels::PixelRect& rect : contents) {
    const pixels::PixelRect clipped = ClipToExtent(rect, kNoPictureExtent);
    // Empty or fully outside rectangles are skipped so they cannot enlarge the extent.
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) continue;
    // Example: a rectangle ending at right 200 with margin 8 makes the width at least 208.
    extent.width = std::max(extent.width, std::min(clipped.right + margin, kMaxSkinExtent));
    extent.height = std::max(extent.height, std::min(clipped.bottom + margin, kMaxSkinExtent));
  }
  return extent;
}

SkinExtent SkinWindowExtent(std::initializer_list<SkinExtent> pictures,
                            std::span<const pixels::PixelRect> contents, int margin, SkinExtent minimum) {
  for (const SkinExtent& picture : pictures)
    if (picture.width > 0 && picture.height > 0) return ExtentOrNoPicture(picture);
  return FallbackExtent(contents, margin, minimum);
}

}  // namespace korvex::controls
