#pragma once
// 32-bit top-down DIB sections: bitmaps whose pixels the program can reach
// directly, for the per-pixel work of framework/pixels (cutting, tinting,
// fitting, mask scanning).

#include <windows.h>

#include <optional>
#include <span>

#include "framework/gdi_objects.h"
#include "framework/pixels/pixel_image.h"

namespace korvex {

class CDibSection {
 public:
  CDibSection() = default;
  // A new picture of this size, every pixel 0; empty when the size is not
  // positive or GDI has no room.
  static CDibSection Create(int width, int height);
  // A 32-bit copy of any bitmap GDI can read (empty for none).
  static CDibSection CopyOf(HBITMAP bitmap);
  // A copy of the pixels.
  static CDibSection FromImage(const pixels::Image& image);

  explicit operator bool() const { return static_cast<bool>(m_bitmap); }
  HBITMAP Handle() const { return m_bitmap; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // The pixels, rows from the top. GDI may still be drawing into the bitmap:
  // Pixels() and View() flush GDI first.
  std::span<pixels::Pixel> Pixels();
  pixels::ConstImageView View() const;

  // Hands the bitmap over; this object is empty afterwards.
  CBitmap Release();

 private:
  CBitmap m_bitmap;
  pixels::Pixel* m_bits = nullptr;
  int m_width = 0;
  int m_height = 0;
};

// The pixels of `bitmap` read in place when it is a 32-bit DIB section;
// nothing for any other bitmap, which callers copy with CDibSection::CopyOf
// instead. The system does not tell a DIB section's row order, so rows are
// probed until one tells; pictures we make ourselves are CDibSections,
// whose View() needs no probing.
std::optional<pixels::ConstImageView> PixelView(HBITMAP bitmap);

// The pixels of any bitmap: in place where PixelView can read them, else
// those of a 32-bit copy made into `copy`. Nothing when the bitmap cannot be
// read.
std::optional<pixels::ConstImageView> ReadPixels(HBITMAP bitmap, CDibSection& copy);

}  // namespace korvex
