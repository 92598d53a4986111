/*
 * Implements cutting, tinting, mask scanning and height fitting over top-down row views of 32-bit
 * pixels. FitRows only plans the fit as an ordered list of row copies that are already clipped to
 * both pictures. FitPixels then carries that plan out row by row with memcpy, so a later copy
 * overwrites the rows of an earlier one.
 */
#include "framework/pixels/picture_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace korvex::pixels {

void CutPixels(const ConstImageView& source, const PixelRect& rect, Pixel* target) {
  const std::int64_t width = rect.Width();
  const std::int64_t height = rect.Height();
  if (width <= 0 || height <= 0 || !target) return;
  // The whole block is cleared first, so every part outside the source stays 0 even when the
  // overlap below turns out empty.
  std::fill(target, target + static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
            Pixel{0});
  if (source.Empty()) return;
  // The part of the rectangle that lies inside the source.
  const int left = std::max(rect.left, 0);
  const int right = std::min(rect.right, source.width);
  const int top = std::max(rect.top, 0);
  const int bottom = std::min(rect.bottom, source.height);
  if (left >= right || top >= bottom) return;
  const auto count = static_cast<std::size_t>(right - left);
  for (int y = top; y < bottom; ++y) {
    // The target row is y - rect.top and the column is left - rect.left, worked in 64 bits; for
    // rect {-1, 0, 1, 2}, left is 0 and each row lands at column 1.
    Pixel* out = target + static_cast<std::size_t>(std::int64_t{y} - rect.top) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(std::int64_t{left} - rect.left);
    std::memcpy(out, source.Row(y) + left, count * sizeof(Pixel));
  }
}

namespace {

// v / 255 for 0 <= v <= 255 * 255, without a division.
constexpr unsigned DivideBy255(unsigned v) { return (v + 1 + (v >> 8)) >> 8; }

}  // namespace

void TintPixels(std::span<const Pixel> source, std::span<Pixel> target, std::uint8_t red,
                std::uint8_t green, std::uint8_t blue) {
  const std::size_t count = std::min(source.size(), target.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Pixel p = source[i];
    // The products below are at most 255 * 255, inside DivideBy255's range; for blue 128 under red
    // 255, (32640 + 1 + 127) >> 8 gives 128.
    const unsigned h = BlueOf(p);
    const Pixel tinted = (Pixel{h} << 24) | (Pixel{DivideBy255(red * h)} << 16) |
                         (Pixel{DivideBy255(green * h)} << 8) | Pixel{DivideBy255(blue * h)};
    // A tinted pixel takes h as its fourth byte, while a pixel with h 0 keeps all four of its
    // bytes.
    target[i] = h == 0 ? p : tinted;
  }
}

void AppendMaskRuns(const ConstImageView& mask, std::vector<MaskRun>& runs) {
  if (mask.Empty()) return;
  // Only the low three bytes are compared, so the fourth byte never decides membership.
  constexpr Pixel kColour = 0x00FFFFFF;
  for (int y = 0; y < mask.height; ++y) {
    const Pixel* row = mask.Row(y);
    int x = 0;
    while (x < mask.width) {
      while (x < mask.width && (row[x] & kColour) == kColour) ++x;
      const int start = x;
      while (x < mask.width && (row[x] & kColour) != kColour) ++x;
      // A row that ends in white leaves an empty span at its end, which is skipped.
      if (x > start) runs.push_back({start, x, y});
    }
  }
}

namespace {

// Adds a copy clipped to both pictures. In 64 bits: the heights are any
// ints, and sums of them must not overflow.
void AddCopy(std::vector<RowCopy>& plan, std::int64_t from, std::int64_t to, std::int64_t count,
             std::int64_t height, std::int64_t targetHeight) {
  // For example, from -2, to 5, count 6 becomes from 0, to 7, count 4.
  if (from < 0) {
    count += from;
    to -= from;
    from = 0;
  }
  if (to < 0) {
    count += to;
    from -= to;
    to = 0;
  }
  // The count is cut to the rows left in the source and in the target.
  count = std::min({count, height - from, targetHeight - to});
  if (count > 0) plan.push_back({static_cast<int>(from), static_cast<int>(to), static_cast<int>(count)});
}

}  // namespace

std::vector<RowCopy> FitRows(int height, int targetHeight, int edge) {
  std::vector<RowCopy> plan;
  if (height <= 0 || targetHeight <= 0) return plan;
  // An edge outside [0, height] is clamped into that range.
  std::int64_t e = std::clamp(edge, 0, height);
  const std::int64_t h = height, t = targetHeight;
  auto add = [&](std::int64_t from, std::int64_t to, std::int64_t count) {
    AddCopy(plan, from, to, count, h, t);
  };
  if (t == h) {
    add(0, 0, h);
  } else if (t < h) {
    if (e < t) {
      add(0, 0, t - e);
      add(h - e, t - e, e);
    } else {
      // For height 10, target 5 and edge 5, lower is 2, which gives the copies (0, 0, 3) and (8,
      // 3, 2).
      const std::int64_t lower = t / 2;
      add(0, 0, t - lower);
      add(h - lower, t - lower, lower);
    }
  } else {
    std::int64_t band = h - 2 * e;
    if (band <= 0) {
      // No middle band to repeat: tile the whole picture.
      e = 0;
      band = h;
    }
    add(0, 0, h);
    // The band copies must reach tailStart so that no rows are left unfilled; for 10 rows to 20
    // with edge 2, this gives 3 copies at rows 2, 8 and 14, then the tail (2, 12, 8).
    const std::int64_t repeats = (t + e - h) / band + 1;
    for (std::int64_t k = 0; k < repeats; ++k) add(e, e + k * band, band);
    const std::int64_t tailStart = std::max(t + e - h, e);
    add(e, tailStart, h - e);
  }
  return plan;
}

Image FitPixels(const ConstImageView& source, int targetHeight, int edge) {
  Image result(source.width, targetHeight);
  // An empty source or target returns the zero-filled image, whose negative sizes the constructor
  // has already set to 0.
  if (source.Empty() || result.pixels.empty()) return result;
  const auto rowBytes = static_cast<std::size_t>(source.width) * sizeof(Pixel);
  for (const RowCopy& copy : FitRows(source.height, targetHeight, edge)) {
    for (int i = 0; i < copy.count; ++i)
      std::memcpy(&result.At(0, copy.to + i), source.Row(copy.from + i), rowBytes);
  }
  return result;
}

}  // namespace korvex::pixels
