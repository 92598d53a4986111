#include "controls/pictures.h"

#include "framework/device_contexts.h"
#include "framework/dib_section.h"
#include "framework/picture_loader.h"
#include "framework/pixels/picture_ops.h"

namespace korvex {
namespace {

// The pixels of `source`, in place when they can be, else through `copy`.
std::optional<pixels::ConstImageView> ReadPixels(HBITMAP source, CDibSection& copy) {
  if (auto view = PixelView(source)) return view;
  copy = CDibSection::CopyOf(source);
  if (!copy) return {};
  return copy.View();
}

}  // namespace

SIZE LoadSkinPicture(const std::wstring& path, CBitmap& bitmap) {
  CBitmap loaded = LoadPictureFromFile(path.c_str());
  if (!loaded) return {0, 0};
  CDibSection converted = CDibSection::CopyOf(loaded);
  if (!converted) return {0, 0};
  const SIZE size{converted.Width(), converted.Height()};
  bitmap = converted.Release();
  return size;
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

void TintPicture(CBitmap& target, HBITMAP source, BYTE red, BYTE green, BYTE blue) {
  if (!source) return;
  CDibSection copy;
  auto view = ReadPixels(source, copy);
  if (!view) return;
  CDibSection tinted = CDibSection::Create(view->width, view->height);
  if (!tinted) return;
  std::span<pixels::Pixel> out = tinted.Pixels();
  pixels::CutPixels(*view, {0, 0, view->width, view->height}, out.data());
  pixels::TintPixels(out, out, red, green, blue);
  target = tinted.Release();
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
