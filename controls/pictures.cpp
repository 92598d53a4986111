/*
 * Loads skin pictures and cuts, tints, fits and paints the looks taken from them. Both cut paths
 * here clip the rectangle to the source through ClipToExtent, so new pixel buffers are sized by
 * the clipped area. StatePicture cuts from a shared picture by keeping it together with the
 * rectangle, or from its own bitmap by copying pixels into a new image.
 */
#include "controls/pictures.h"

#include "controls/core/skin_place.h"
#include "framework/device_contexts.h"
#include "framework/dib_section.h"
#include "framework/picture_loader.h"
#include "framework/pixels/picture_ops.h"

namespace korvex {

SIZE LoadSkinPicture(const std::wstring& path, CBitmap& bitmap) {
  CDibSection loaded = LoadPicturePixels(path.c_str());
  // On failure the result is {0, 0} and `bitmap` is left untouched. On success `bitmap` takes the
  // released handle.
  if (!loaded) return {0, 0};
  const SIZE size{loaded.Width(), loaded.Height()};
  bitmap = loaded.Release();
  return size;
}

SharedPicture LoadSharedPicture(const std::wstring& path) {
  return Share(LoadPicturePixels(path.c_str()));
}

namespace {

// The part of `rect` inside a picture of `size`: what a look copied out of
// the picture holds, so that no copy is sized by an unchecked rectangle.
pixels::PixelRect InsidePicture(const RECT& rect, SIZE size) {
  return controls::ClipToExtent({rect.left, rect.top, rect.right, rect.bottom}, {size.cx, size.cy});
}

}  // namespace

void CutPicture(CBitmap& target, HBITMAP source, const RECT& rect) {
  // A null source, or one without positive width, leaves `target` as it was.
  const SIZE size = source ? BitmapSize(source) : SIZE{};
  if (size.cx <= 0) return;
  const pixels::PixelRect inside = InsidePicture(rect, size);
  // The clipped size can be zero, for example for a rectangle wholly past the picture. If the
  // section cannot be made, `target` is reset to empty.
  CDibSection cut = CDibSection::Create(static_cast<int>(inside.Width()), static_cast<int>(inside.Height()));
  if (!cut) {
    target.Reset();
    return;
  }
  CDibSection copy;
  if (auto view = ReadPixels(source, copy)) {
    pixels::CutPixels(*view, inside, cut.Pixels().data());
  }
  target = cut.Release();
}

void StatePicture::CutInto(CPictureCut& look, const RECT& rect) const {
  if (m_shared) {
    // An empty shared picture leaves `look` unchanged. Otherwise the look shares the picture with
    // the rectangle instead of copying pixels.
    if (*m_shared) look = CPictureCut(m_shared, rect);
    return;
  }
  const SIZE size = m_bitmap ? BitmapSize(m_bitmap) : SIZE{};
  if (size.cx <= 0) return;
  const pixels::PixelRect inside = InsidePicture(rect, size);
  // Without a shared picture the pixels are copied into an image the look owns.
  pixels::Image image(static_cast<int>(inside.Width()), static_cast<int>(inside.Height()));
  CDibSection copy;
  if (auto view = ReadPixels(m_bitmap, copy)) pixels::CutPixels(*view, inside, image.pixels.data());
  look = CPictureCut(std::move(image));
}

SIZE StatePicture::Size() const {
  // The shared picture, when set, decides the size, even if the bitmap is also set. No picture
  // gives {0, 0}.
  if (m_shared) return *m_shared ? SIZE{m_shared->Width(), m_shared->Height()} : SIZE{};
  return m_bitmap ? BitmapSize(m_bitmap) : SIZE{};
}

CPictureCut TintedLook(const CPictureCut& look, BYTE red, BYTE green, BYTE blue) {
  const pixels::ConstImageView view = look.View();
  if (view.Empty()) return {};
  pixels::Image tinted(view.width, view.height);
  // The pixels are tinted in a full-size copy, so the original look stays unchanged.
  pixels::CutPixels(view, {0, 0, view.width, view.height}, tinted.pixels.data());
  pixels::TintPixels(tinted.pixels, tinted.pixels, red, green, blue);
  return CPictureCut(std::move(tinted));
}

void FillPlain(HDC dc, const RECT& rect, COLORREF fill) {
  CBrush face(CreateSolidBrush(fill));
  CBrush frame(CreateSolidBrush(kPlainFrame));
  FillRect(dc, &rect, face);
  // The frame is drawn after the fill, so the border stays on top of the fill colour.
  FrameRect(dc, &rect, frame);
}

void PaintBackground(HDC dc, HBITMAP picture, SIZE size, const RECT& client) {
  if (!picture) {
    // With no picture the client gets the plain fill and frame instead.
    FillPlain(dc, client);
    return;
  }
  CMemoryDC source(dc);
  CSelectObject select(source, picture);
  // Copies only the picture's own size at the origin, so client area beyond it is not painted
  // here.
  BitBlt(dc, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
}

void FitPicture(CBitmap& picture, int targetHeight, int edge) {
  if (!picture) return;
  CDibSection copy;
  auto view = ReadPixels(picture, copy);
  // An unreadable picture or a height of zero or less leaves the picture unchanged. It is replaced
  // only when the fitted section is created.
  if (!view || targetHeight <= 0) return;
  CDibSection fitted = CDibSection::FromImage(pixels::FitPixels(*view, targetHeight, edge));
  if (fitted) picture = fitted.Release();
}

}  // namespace korvex
