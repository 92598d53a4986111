// Any small picture with any rectangle, key colour and heights: the cut,
// tint, mask and fit arithmetic must not crash, overflow or touch memory
// outside the pictures. Each result is checked against the rule it
// implements, pixel by pixel:
//  - a cut holds the source inside the picture and black elsewhere;
//  - a tinted pixel with blue h > 0 is colour * h / 255 with h as its fourth
//    byte, any other keeps its value;
//  - the mask runs are exactly the pixels that are not pure white, in order,
//    none empty or outside;
//  - a fit's copies lie inside both pictures and write every target row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/pixels/picture_ops.h"

namespace {

using namespace korvex::pixels;

void Check(bool condition) {
  if (!condition) std::abort();
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::int32_t Int() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{Byte()} << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  // Mostly small numbers near the picture, now and then any int.
  std::int32_t Coordinate() {
    const std::uint8_t kind = Byte();
    return (kind & 3) == 0 ? Int() : static_cast<std::int8_t>(Byte());
  }
  std::uint32_t Pixel() {
    // Whites and near-whites often, so masks have runs.
    const std::uint8_t kind = Byte();
    if (kind < 96) return 0x00FFFFFFu | (std::uint32_t{Byte()} << 24);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{Byte()} << (8 * i);
    return v;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

void CheckCut(const Image& source, bool bottomUp, const PixelRect& rect) {
  const std::int64_t width = rect.Width(), height = rect.Height();
  if (width <= 0 || height <= 0 || width > (1 << 16) || height > (1 << 16) || width * height > (1 << 16)) {
    // Nothing is written for an empty rectangle.
    if (width <= 0 || height <= 0) {
      Pixel untouched = 0xDEADBEEF;
      CutPixels(source.View(), rect, &untouched);
      Check(untouched == 0xDEADBEEF);
    }
    return;
  }
  ConstImageView view = source.View();
  std::vector<Pixel> flipped;
  if (bottomUp && !source.pixels.empty()) {
    // The same picture stored bottom-up, read through a negative stride.
    flipped.resize(source.pixels.size());
    for (int y = 0; y < source.height; ++y)
      std::memcpy(&flipped[static_cast<std::size_t>(source.height - 1 - y) * source.width], &source.pixels[static_cast<std::size_t>(y) * source.width],
                  source.width * sizeof(Pixel));
    view = {flipped.data() + static_cast<std::size_t>(source.height - 1) * source.width, -source.width, source.width,
            source.height};
  }
  std::vector<Pixel> target(static_cast<std::size_t>(width * height), 0x12345678);
  CutPixels(view, rect, target.data());
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < width; ++x) {
      const std::int64_t sx = rect.left + x, sy = rect.top + y;
      const bool inside = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height;
      const Pixel expected = inside ? source.At(static_cast<int>(sx), static_cast<int>(sy)) : 0;
      Check(target[static_cast<std::size_t>(y * width + x)] == expected);
    }
  }
}

void CheckTint(const Image& source, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  std::vector<Pixel> tinted(source.pixels.size());
  TintPixels(source.pixels, tinted, red, green, blue);
  for (std::size_t i = 0; i < tinted.size(); ++i) {
    const Pixel p = source.pixels[i];
    const unsigned h = BlueOf(p);
    const Pixel expected = h == 0 ? p : MakePixel(static_cast<std::uint8_t>(red * h / 255), static_cast<std::uint8_t>(green * h / 255),
                                                  static_cast<std::uint8_t>(blue * h / 255), static_cast<std::uint8_t>(h));
    Check(tinted[i] == expected);
  }
  // In place, as the buttons tint their own copy.
  std::vector<Pixel> inPlace = source.pixels;
  TintPixels(inPlace, inPlace, red, green, blue);
  Check(inPlace == tinted);
}

void CheckMask(const Image& source) {
  std::vector<MaskRun> runs;
  AppendMaskRuns(source.View(), runs);
  std::vector<bool> covered(source.pixels.size(), false);
  const MaskRun* previous = nullptr;
  for (const MaskRun& run : runs) {
    Check(run.row >= 0 && run.row < source.height && run.left >= 0 && run.left < run.right && run.right <= source.width);
    if (previous)
      Check(previous->row < run.row || (previous->row == run.row && previous->right < run.left));
    for (int x = run.left; x < run.right; ++x) covered[static_cast<std::size_t>(run.row) * source.width + x] = true;
    previous = &run;
  }
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x)
      Check(covered[static_cast<std::size_t>(y) * source.width + x] == ((source.At(x, y) & 0x00FFFFFFu) != 0x00FFFFFFu));
}

void CheckFit(const Image& source, int height, int targetHeight, int edge) {
  const std::vector<RowCopy> plan = FitRows(height, targetHeight, edge);
  if (height <= 0 || targetHeight <= 0) {
    Check(plan.empty());
    return;
  }
  std::vector<bool> written(static_cast<std::size_t>(targetHeight), false);
  for (const RowCopy& copy : plan) {
    Check(copy.count > 0 && copy.from >= 0 && copy.to >= 0);
    Check(std::int64_t{copy.from} + copy.count <= height && std::int64_t{copy.to} + copy.count <= targetHeight);
    for (int i = 0; i < copy.count; ++i) written[static_cast<std::size_t>(copy.to) + i] = true;
  }
  Check(std::all_of(written.begin(), written.end(), [](bool w) { return w; }));
  if (source.height > 0) {
    const Image fitted = FitPixels(source.View(), targetHeight, edge);
    Check(fitted.width == source.width && fitted.height == targetHeight);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 14) return 0;
  Reader in(data, size);
  const int width = in.Byte() % 33, height = in.Byte() % 33;
  Image source(width, height);
  for (Pixel& p : source.pixels) p = in.Pixel();

  const PixelRect rect{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()};
  CheckCut(source, (in.Byte() & 1) != 0, rect);
  CheckTint(source, in.Byte(), in.Byte(), in.Byte());
  CheckMask(source);

  // Heights: any int for the arithmetic, bounded for the plan's size.
  const std::uint8_t kind = in.Byte();
  int fitHeight = (kind & 1) ? in.Int() : in.Byte() % 64 - 2;
  int targetHeight = (kind & 2) ? in.Int() : in.Byte() * 2 - 4;
  const int edge = (kind & 4) ? in.Int() : in.Byte() % 40 - 2;
  if (targetHeight > 4096) targetHeight = 4096 + targetHeight % 64;
  CheckFit(height == fitHeight ? source : Image(), fitHeight, targetHeight, edge);
  if (height > 0) CheckFit(source, height, std::clamp(targetHeight, -4, 600), edge);
  return 0;
}
