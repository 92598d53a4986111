#include "framework/picture_cut.h"

#include <utility>

#include "framework/pixels/picture_ops.h"

namespace korvex {

SharedPicture Share(CDibSection picture) {
  if (!picture) return nullptr;
  return std::make_shared<const CDibSection>(std::move(picture));
}

CPictureCut::CPictureCut(SharedPicture picture, const RECT& rect) {
  if (!picture || !*picture || rect.right <= rect.left || rect.bottom <= rect.top) return;
  const pixels::ConstImageView whole = picture->View();
  const bool inside = rect.left >= 0 && rect.top >= 0 && rect.right <= whole.width &&
                      rect.bottom <= whole.height;
  if (!inside) {
    // Rare (a layout value past the picture's edge): a copy keeps the
    // outside parts black without every draw having to clip.
    pixels::Image copy(rect.right - rect.left, rect.bottom - rect.top);
    pixels::CutPixels(whole, {rect.left, rect.top, rect.right, rect.bottom}, copy.pixels.data());
    *this = CPictureCut(std::move(copy));
    return;
  }
  m_rows = {whole.Row(rect.top), whole.stride, whole.width, rect.bottom - rect.top};
  m_left = rect.left;
  m_width = rect.right - rect.left;
  m_owner = std::move(picture);
}

CPictureCut::CPictureCut(pixels::Image image) {
  if (image.pixels.empty()) return;
  auto owned = std::make_shared<const pixels::Image>(std::move(image));
  m_rows = owned->View();
  m_width = owned->width;
  m_owner = std::move(owned);
}

pixels::ConstImageView CPictureCut::View() const {
  if (!*this) return {};
  return {m_rows.top + m_left, m_rows.stride, m_width, m_rows.height};
}

void CPictureCut::Draw(HDC dc, int x, int y) const {
  if (!*this) return;
  // The rows handed over are exactly the cut's rows, whole, so the copy
  // reads nothing outside them whichever way the system counts source rows.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(m_rows.stride);
  info.bmiHeader.biHeight = -m_rows.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, x, y, m_width, m_rows.height, m_left, 0, m_width, m_rows.height, m_rows.top,
                &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace korvex
