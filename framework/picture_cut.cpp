#include "framework/picture_cut.h"

#include <algorithm>
#include <utility>

#include "framework/pixels/picture_ops.h"

namespace korvex {

SharedPicture Share(CDibSection picture) {
  if (!picture) return nullptr;
  return std::make_shared<const CDibSection>(std::move(picture));
}

CPictureCut::CPictureCut(SharedPicture picture, const RECT& rect) {
  if (!picture || !*picture) return;
  const pixels::ConstImageView whole = picture->View();
  // Only the part inside the picture: a rectangle from a layout file may be
  // anything, and a cut never holds more than its picture.
  const LONG left = std::clamp<LONG>(rect.left, 0, whole.width);
  const LONG top = std::clamp<LONG>(rect.top, 0, whole.height);
  const LONG right = std::clamp<LONG>(rect.right, left, whole.width);
  const LONG bottom = std::clamp<LONG>(rect.bottom, top, whole.height);
  if (right <= left || bottom <= top) return;
  m_rows = {whole.Row(top), whole.stride, whole.width, static_cast<int>(bottom - top)};
  m_left = left;
  m_width = right - left;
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
