#include "framework/pixels/picture_ops.h"

#include <algorithm>
#include <cstring>

namespace korvex::pixels {

void CutPixels(const ConstImageView& source, const PixelRect& rect, Pixel* target) {
  const int width = rect.Width();
  const int height = rect.Height();
  if (width <= 0 || height <= 0 || !target) return;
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
    Pixel* out = target + static_cast<std::size_t>(y - rect.top) * static_cast<std::size_t>(width) +
                 (left - rect.left);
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
    const unsigned h = BlueOf(p);
    const Pixel tinted = (Pixel{h} << 24) | (Pixel{DivideBy255(red * h)} << 16) |
                         (Pixel{DivideBy255(green * h)} << 8) | Pixel{DivideBy255(blue * h)};
    target[i] = h == 0 ? p : tinted;
  }
}

void AppendMaskRuns(const ConstImageView& mask, std::vector<MaskRun>& runs) {
  if (mask.Empty()) return;
  constexpr Pixel kColour = 0x00FFFFFF;
  for (int y = 0; y < mask.height; ++y) {
    const Pixel* row = mask.Row(y);
    int x = 0;
    while (x < mask.width) {
      while (x < mask.width && (row[x] & kColour) == kColour) ++x;
      const int start = x;
      while (x < mask.width && (row[x] & kColour) != kColour) ++x;
      if (x > start) runs.push_back({start, x, y});
    }
  }
}

namespace {

// Adds a copy clipped to both pictures.
void AddCopy(std::vector<RowCopy>& plan, int from, int to, int count, int height,
             int targetHeight) {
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
  count = std::min({count, height - from, targetHeight - to});
  if (count > 0) plan.push_back({from, to, count});
}

}  // namespace

std::vector<RowCopy> FitRows(int height, int targetHeight, int edge) {
  std::vector<RowCopy> plan;
  if (height <= 0 || targetHeight <= 0) return plan;
  edge = std::clamp(edge, 0, height);
  auto add = [&](int from, int to, int count) {
    AddCopy(plan, from, to, count, height, targetHeight);
  };
  if (targetHeight == height) {
    add(0, 0, height);
  } else if (targetHeight < height) {
    if (edge < targetHeight) {
      add(0, 0, targetHeight - edge);
      add(height - edge, targetHeight - edge, edge);
    } else {
      const int lower = targetHeight / 2;
      add(0, 0, targetHeight - lower);
      add(height - lower, targetHeight - lower, lower);
    }
  } else {
    int band = height - 2 * edge;
    if (band <= 0) {
      // No middle band to repeat: tile the whole picture.
      edge = 0;
      band = height;
    }
    add(0, 0, height);
    const int repeats = (targetHeight + edge - height) / band + 1;
    for (int k = 0; k < repeats; ++k) add(edge, edge + k * band, band);
    const int tailStart = std::max(targetHeight + edge - height, edge);
    add(edge, tailStart, height - edge);
  }
  return plan;
}

Image FitPixels(const ConstImageView& source, int targetHeight, int edge) {
  Image result(source.width, targetHeight);
  if (source.Empty() || result.pixels.empty()) return result;
  const auto rowBytes = static_cast<std::size_t>(source.width) * sizeof(Pixel);
  for (const RowCopy& copy : FitRows(source.height, targetHeight, edge)) {
    for (int i = 0; i < copy.count; ++i)
      std::memcpy(&result.At(0, copy.to + i), source.Row(copy.from + i), rowBytes);
  }
  return result;
}

}  // namespace korvex::pixels
