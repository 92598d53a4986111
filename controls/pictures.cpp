#include "controls/pictures.h"

#include "framework/dib_section.h"
#include "framework/picture_loader.h"
#include "framework/pixels/picture_ops.h"

namespace korvex {

SIZE LoadSkinPicture(const std::wstring& path, CBitmap& bitmap) {
  CDibSection loaded = LoadPicturePixels(path.c_str());
  if (!loaded) return {0, 0};
  const SIZE size{loaded.Width(), loaded.Height()};
  bitmap = loaded.Release();
  return size;
}

SharedPicture LoadSharedPicture(const std::wstring& path) {
  return Share(LoadPicturePixels(path.c_str()));
}

void CutPicture(CBitmap& target, HBITMAP source, const RECT& rect) {
  if (!source || BitmapSize(source).cx <= 0) return;
  CDibSection cut = CDibSection::Create(rect.right - rect.left, rect.bottom - rect.top);
  if (!cut) {
    target.Reset();
    return;
  }
  CDibSection copy;
  if (auto view = ReadPixels(source, copy)) {
    pixels::CutPixels(*view, {rect.left, rect.top, rect.right, rect.bottom}, cut.Pixels().data());
  }
  target = cut.Release();
}

void StatePicture::CutInto(CPictureCut& look, const RECT& rect) const {
  if (m_shared) {
    if (*m_shared) look = CPictureCut(m_shared, rect);
    return;
  }
  if (!m_bitmap || BitmapSize(m_bitmap).cx <= 0) return;
  pixels::Image image(rect.right - rect.left, rect.bottom - rect.top);
  CDibSection copy;
  if (auto view = ReadPixels(m_bitmap, copy))
    pixels::CutPixels(*view, {rect.left, rect.top, rect.right, rect.bottom}, image.pixels.data());
  look = CPictureCut(std::move(image));
}

CPictureCut TintedLook(const CPictureCut& look, BYTE red, BYTE green, BYTE blue) {
  const pixels::ConstImageView view = look.View();
  if (view.Empty()) return {};
  pixels::Image tinted(view.width, view.height);
  pixels::CutPixels(view, {0, 0, view.width, view.height}, tinted.pixels.data());
  pixels::TintPixels(tinted.pixels, tinted.pixels, red, green, blue);
  return CPictureCut(std::move(tinted));
}

void FitPicture(CBitmap& picture, int targetHeight, int edge) {
  if (!picture) return;
  CDibSection copy;
  auto view = ReadPixels(picture, copy);
  if (!view || targetHeight <= 0) return;
  CDibSection fitted = CDibSection::FromImage(pixels::FitPixels(*view, targetHeight, edge));
  if (fitted) picture = fitted.Release();
}

}  // namespace korvex
