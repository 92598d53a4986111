#pragma once
// Plain pixel arithmetic over 32-bit pixels, the same on every platform.
//
// A pixel is a 32-bit word laid out as a Windows 32-bit DIB holds it: blue in
// the lowest byte, then green, red and a fourth byte (0xXXRRGGBB). Pictures
// are read through a view of their rows from the top, so a bottom-up bitmap
// is read with a negative row stride. The Win32 layer turns bitmaps into such
// views (framework/dib_section.h); everything here is tested and measured
// natively.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvex::pixels {

using Pixel = std::uint32_t;

constexpr std::uint8_t BlueOf(Pixel p) { return static_cast<std::uint8_t>(p); }
constexpr std::uint8_t GreenOf(Pixel p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t RedOf(Pixel p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t FourthOf(Pixel p) { return static_cast<std::uint8_t>(p >> 24); }
constexpr Pixel MakePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                          std::uint8_t fourth = 0) {
  return (Pixel{fourth} << 24) | (Pixel{red} << 16) | (Pixel{green} << 8) | Pixel{blue};
}

// Read access to a picture: `top` is its top row, `stride` the distance in
// pixels from one row to the next one down (negative for bottom-up storage).
struct ConstImageView {
  const Pixel* top = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;

  const Pixel* Row(int y) const { return top + stride * y; }
  bool Empty() const { return !top || width <= 0 || height <= 0; }
};

// A picture held top-down in one block, rows `width` pixels apart.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Image() = default;
  Image(int w, int h, Pixel fill = 0)
      : width(w > 0 ? w : 0),
        height(h > 0 ? h : 0),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}
  ConstImageView View() const { return {pixels.data(), width, width, height}; }
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A rectangle in pixels: [left, right) x [top, bottom).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // 64 bits: an unchecked rectangle (a layout value) may span more than
  // an int holds.
  std::int64_t Width() const { return std::int64_t{right} - left; }
  std::int64_t Height() const { return std::int64_t{bottom} - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace korvex::pixels
