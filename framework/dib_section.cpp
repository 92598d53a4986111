#include "framework/dib_section.h"

#include <cstring>
#include <vector>

#include "framework/device_contexts.h"

namespace korvex {
namespace {

BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

CDibSection CDibSection::Create(int width, int height) {
  CDibSection dib;
  if (width <= 0 || height <= 0) return dib;
  BITMAPINFO info = TopDown32(width, height);
  void* bits = nullptr;
  dib.m_bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib.m_bitmap || !bits) return {};
  dib.m_bits = static_cast<pixels::Pixel*>(bits);
  dib.m_width = width;
  dib.m_height = height;
  std::memset(bits, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return dib;
}

CDibSection CDibSection::CopyOf(HBITMAP bitmap) {
  const SIZE size = BitmapSize(bitmap);
  CDibSection dib = Create(size.cx, size.cy);
  if (!dib) return dib;
  BITMAPINFO info = TopDown32(size.cx, size.cy);
  CMemoryDC dc;
  GdiFlush();
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), dib.m_bits, &info, DIB_RGB_COLORS) !=
      size.cy)
    return {};
  return dib;
}

CDibSection CDibSection::FromImage(const pixels::Image& image) {
  CDibSection dib = Create(image.width, image.height);
  if (dib) std::memcpy(dib.m_bits, image.pixels.data(), image.pixels.size() * sizeof(pixels::Pixel));
  return dib;
}

std::span<pixels::Pixel> CDibSection::Pixels() {
  GdiFlush();
  return {m_bits, static_cast<size_t>(m_width) * static_cast<size_t>(m_height)};
}

pixels::ConstImageView CDibSection::View() const {
  GdiFlush();
  return {m_bits, m_width, m_width, m_height};
}

CBitmap CDibSection::Release() {
  m_bits = nullptr;
  m_width = m_height = 0;
  return std::move(m_bitmap);
}

std::optional<pixels::ConstImageView> PixelView(HBITMAP bitmap) {
  DIBSECTION section{};
  if (!bitmap || GetObjectW(bitmap, sizeof(section), &section) != sizeof(section)) return {};
  const BITMAP& bm = section.dsBm;
  if (bm.bmBitsPixel != 32 || !bm.bmBits || bm.bmWidth <= 0 || bm.bmHeight == 0) return {};
  const int width = bm.bmWidth;
  const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
  const std::ptrdiff_t stride = bm.bmWidthBytes / 4;
  const auto* base = static_cast<const pixels::Pixel*>(bm.bmBits);
  const pixels::ConstImageView topDown{base, stride, width, height};
  const pixels::ConstImageView bottomUp{base + stride * (height - 1), -stride, width, height};
  GdiFlush();
  if (height == 1) return topDown;

  // The system does not say in which order the rows are stored (the header
  // it reports has a positive height either way), so ask it for rows by
  // their distance from the bottom and see where they are in memory: a few
  // spread rows first, then, for a picture whose rows look alike, every
  // pair of rows until one tells. A picture in which every row reads the
  // same as its mirror row is the same picture in either order.
  BITMAPINFO info = TopDown32(width, height);
  info.bmiHeader.biHeight = height;  // scan line k = k-th row from the bottom
  std::vector<pixels::Pixel> scan(static_cast<size_t>(width));
  const size_t rowBytes = scan.size() * sizeof(pixels::Pixel);
  CMemoryDC dc;
  enum class Order { Open, TopDown, BottomUp, Unreadable };
  auto probe = [&](int k) {
    if (GetDIBits(dc, bitmap, static_cast<UINT>(k), 1, scan.data(), &info, DIB_RGB_COLORS) != 1)
      return Order::Unreadable;
    const bool storedTopDown = std::memcmp(topDown.Row(height - 1 - k), scan.data(), rowBytes) == 0;
    const bool storedBottomUp = std::memcmp(bottomUp.Row(height - 1 - k), scan.data(), rowBytes) == 0;
    if (storedTopDown != storedBottomUp) return storedTopDown ? Order::TopDown : Order::BottomUp;
    // Neither: the system reads this picture otherwise than it stores it.
    return storedTopDown ? Order::Open : Order::Unreadable;
  };
  std::vector<int> rows{0, height / 8, height / 4, height / 3, height / 2 - 1};
  for (int k = 1; k < height - 1 - k; ++k) rows.push_back(k);
  for (int k : rows) {
    if (k < 0 || k >= height - 1 - k) continue;
    switch (probe(k)) {
      case Order::Open: continue;
      case Order::TopDown: return topDown;
      case Order::BottomUp: return bottomUp;
      case Order::Unreadable: return {};
    }
  }
  return topDown;
}

std::optional<pixels::ConstImageView> ReadPixels(HBITMAP bitmap, CDibSection& copy) {
  if (auto view = PixelView(bitmap)) return view;
  copy = CDibSection::CopyOf(bitmap);
  if (!copy) return {};
  return copy.View();
}

}  // namespace korvex
