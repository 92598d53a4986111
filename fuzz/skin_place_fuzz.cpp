// Any layout value with any picture size and offsets: parsing the value,
// placing the button and cutting its looks must not crash, overflow or
// allocate more than the picture holds. The first 16 bytes are the picture's
// width and height and the offsets (and the cut-at-origin flag); the rest is
// the value, as UTF-16LE. Checked along the way:
//  - the tool tip is a part of the value, and the flag says whether "TRUE"
//    follows the id field;
//  - the window lies inside the picture and is exactly the part of the
//    moved rectangle that lies there (computed here in 64 bits);
//  - the cut lies inside the picture and is the window (or, cut at the
//    origin, no larger than it), so a look copied out of a picture of that
//    size never needs more pixels than the picture has;
//  - the fallback size of a window holding the rectangle covers it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls/core/skin_place.h"
#include "controls/core/skin_rect.h"
#include "framework/pixels/picture_ops.h"

namespace {

using korvex::controls::SkinExtent;
using korvex::pixels::PixelRect;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::int32_t Int32At(const uint8_t* data) {
  std::uint32_t v;
  std::memcpy(&v, data, sizeof v);
  return static_cast<std::int32_t>(v);
}

bool Inside(const PixelRect& r, SkinExtent e) {
  return 0 <= r.left && r.left <= r.right && r.right <= std::max(e.width, 0) && 0 <= r.top &&
         r.top <= r.bottom && r.bottom <= std::max(e.height, 0);
}

bool Empty(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The part of [left, right) x [top, bottom) inside the extent, or none.
bool Intersection(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, SkinExtent e,
                  PixelRect& out) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, e.width);
  bottom = std::min<std::int64_t>(bottom, e.height);
  if (right <= left || bottom <= top) return false;
  out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
  return true;
}

std::int64_t Saturated(std::int64_t v) {
  return std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 16 || size > 4096) return 0;
  // Small pictures most of the time (the looks are really cut), any size
  // now and then.
  const bool anyPicture = (data[0] & 0x80) != 0;
  SkinExtent picture{Int32At(data), Int32At(data + 4)};
  if (!anyPicture) picture = {static_cast<int>(data[0] & 0x3F), static_cast<int>(data[4] & 0x3F)};
  const int offsetX = (data[8] & 1) ? Int32At(data + 8) : static_cast<int8_t>(data[9]);
  const int offsetY = (data[12] & 1) ? Int32At(data + 12) : static_cast<int8_t>(data[13]);
  const bool cutAtOrigin = (data[1] & 1) != 0;

  std::u16string value((size - 16) / 2, u'\0');
  for (std::size_t i = 0; i < value.size(); ++i)
    value[i] = static_cast<char16_t>(data[16 + 2 * i] | (data[17 + 2 * i] << 8));

  const korvex::controls::SkinRect parsed = korvex::controls::ParseSkinRect(value);
  Check(value.find(parsed.toolTip) != std::u16string::npos);
  const std::size_t comma = value.find(u',');
  const std::u16string rest = comma == std::u16string::npos ? value : value.substr(comma + 1);
  Check(parsed.flag == (rest.find(u"TRUE") != std::u16string::npos));

  const korvex::controls::SkinButtonPlace place =
      korvex::controls::PlaceSkinButton(parsed, offsetX, offsetY, cutAtOrigin, picture);
  const SkinExtent extent = korvex::controls::ExtentOrNoPicture(picture);
  Check(extent.width > 0 && extent.width <= korvex::controls::kMaxSkinExtent);
  Check(extent.height > 0 && extent.height <= korvex::controls::kMaxSkinExtent);
  Check(Inside(place.window, extent));
  Check(Inside(place.cut, extent));

  PixelRect expected;
  const bool overlaps =
      Intersection(Saturated(std::int64_t{parsed.left} + offsetX), Saturated(std::int64_t{parsed.top} + offsetY),
                   Saturated(std::int64_t{parsed.right} + offsetX), Saturated(std::int64_t{parsed.bottom} + offsetY),
                   extent, expected);
  if (overlaps)
    Check(place.window == expected);
  else
    Check(Empty(place.window));
  if (cutAtOrigin) {
    Check(place.cut.Width() <= place.window.Width() && place.cut.Height() <= place.window.Height());
  } else {
    Check(place.cut == place.window);
  }

  // The looks: cut out of a picture of that size (small ones only: the
  // point is that the cut's size comes from the picture, not the value).
  if (extent.width <= 64 && extent.height <= 64) {
    korvex::pixels::Image source(extent.width, extent.height);
    for (std::size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
    std::vector<korvex::pixels::Pixel> look(static_cast<std::size_t>(place.cut.Width() * place.cut.Height()));
    korvex::pixels::CutPixels(source.View(), place.cut, look.data());
    for (int y = place.cut.top; y < place.cut.bottom; ++y)
      for (int x = place.cut.left; x < place.cut.right; ++x)
        Check(look[static_cast<std::size_t>(y - place.cut.top) * place.cut.Width() + (x - place.cut.left)] ==
              source.At(x, y));
  }

  const PixelRect raw{parsed.left, parsed.top, parsed.right, parsed.bottom};
  const int margin = static_cast<int8_t>(data[2]);
  const SkinExtent minimum{static_cast<int8_t>(data[3]) * 8, static_cast<int8_t>(data[5]) * 8};
  const SkinExtent fallback = korvex::controls::FallbackExtent({&raw, 1}, margin, minimum);
  Check(fallback.width >= 0 && fallback.width <= korvex::controls::kMaxSkinExtent);
  Check(fallback.height >= 0 && fallback.height <= korvex::controls::kMaxSkinExtent);
  Check(fallback.width >= std::min(minimum.width, korvex::controls::kMaxSkinExtent));
  Check(fallback.height >= std::min(minimum.height, korvex::controls::kMaxSkinExtent));
  const PixelRect clipped = korvex::controls::ClipToExtent(raw, korvex::controls::kNoPictureExtent);
  if (!Empty(clipped)) Check(clipped.right <= fallback.width && clipped.bottom <= fallback.height);
  return 0;
}
