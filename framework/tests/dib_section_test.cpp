#include "framework/dib_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/bitmap_region.h"
#include "framework/tests/test_pictures.h"

namespace korvex {
namespace {

CBitmap BottomUp32(int width, int height, COLORREF topLeft) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  CBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  auto* pixels = static_cast<DWORD*>(bits);
  for (int i = 0; i < width * height; ++i) pixels[i] = 0x00FFFFFF;
  // The top row is stored last.
  pixels[(height - 1) * width] = (GetRValue(topLeft) << 16) | (GetGValue(topLeft) << 8) |
                                 GetBValue(topLeft);
  return bitmap;
}

TEST(DibSection, PixelsInReachAndCopiesOfOtherBitmaps) {
  CDibSection dib = CDibSection::Create(3, 2);
  ASSERT_TRUE(dib);
  dib.Pixels()[4] = pixels::MakePixel(1, 2, 3);
  EXPECT_EQ(dib.View().Row(1)[1], pixels::MakePixel(1, 2, 3));
  auto view = PixelView(dib.Handle());
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->width, 3);
  EXPECT_EQ(view->height, 2);
  EXPECT_EQ(view->Row(1)[1], pixels::MakePixel(1, 2, 3));
  EXPECT_EQ(test::PixelAt(dib.Handle(), 1, 1), RGB(1, 2, 3));

  // A 24-bit picture has no 32-bit view; a copy gives one.
  CBitmap rgb = test::MakeBitmap(2, 2, 24, {RGB(10, 20, 30), 0, 0, RGB(40, 50, 60)});
  EXPECT_FALSE(PixelView(rgb).has_value());
  CDibSection copy = CDibSection::CopyOf(rgb);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy.View().Row(0)[0], pixels::MakePixel(10, 20, 30));
  EXPECT_EQ(copy.View().Row(1)[1], pixels::MakePixel(40, 50, 60));

  // A bottom-up 32-bit picture is read in place too, rows in their order.
  CBitmap bottomUp = BottomUp32(4, 3, RGB(0, 0, 0));
  ASSERT_TRUE(PixelView(bottomUp).has_value());
  EXPECT_EQ(PixelView(bottomUp)->Row(0)[0], pixels::MakePixel(0, 0, 0));
  EXPECT_EQ(PixelView(bottomUp)->Row(2)[0], pixels::MakePixel(255, 255, 255));
  CRegion region = BitmapToRegion(bottomUp);
  ASSERT_TRUE(region);
  EXPECT_EQ(test::RegionBox(region), (std::vector<LONG>{0, 0, 1, 1}));
}

TEST(DibSection, PicturesWhoseRowsLookAlikeAreStillReadInPlace) {
  // Rows that mirror each other everywhere but in one row near the top,
  // which is none of the first rows probed: the order is still found.
  const int height = 40;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = height;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  CBitmap bottomUp(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_TRUE(bottomUp);
  auto* stored = static_cast<pixels::Pixel*>(bits);
  std::fill(stored, stored + 2 * height, pixels::MakePixel(9, 9, 9));
  const int oddRow = 3;  // from the top
  stored[(height - 1 - oddRow) * 2] = pixels::MakePixel(200, 0, 0);
  auto view = PixelView(bottomUp);
  ASSERT_TRUE(view.has_value()) << "copied instead of read in place";
  EXPECT_EQ(view->Row(oddRow)[0], pixels::MakePixel(200, 0, 0));
  EXPECT_EQ(view->Row(height - 1 - oddRow)[0], pixels::MakePixel(9, 9, 9));

  // Rows that read the same both ways everywhere are the same picture in
  // either order.
  CDibSection symmetric = CDibSection::Create(2, 4);
  auto symmetricView = PixelView(symmetric.Handle());
  ASSERT_TRUE(symmetricView.has_value());
  EXPECT_EQ(symmetricView->Row(3)[1], pixels::Pixel{0});
}

}  // namespace
}  // namespace korvex
