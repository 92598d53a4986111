#include "framework/pixels/picture_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex::pixels {
namespace {

// A picture whose pixel (x, y) is x + 100 * y, so every copy can be traced
// back to where it came from.
Image Numbered(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.At(x, y) = static_cast<Pixel>(x + 100 * y);
  return image;
}

TEST(CutPixels, CopiesTheRectangleAndBlackensWhatLiesOutside) {
  const Image source = Numbered(5, 4);
  struct Case {
    PixelRect rect;
    std::vector<Pixel> expected;
  };
  const Case cases[] = {
      {{1, 1, 3, 3}, {101, 102, 201, 202}},
      {{0, 0, 5, 1}, {0, 1, 2, 3, 4}},
      // Over the right and bottom edges.
      {{4, 3, 6, 5}, {304, 0, 0, 0}},
      // Over the left and top edges.
      {{-1, -1, 1, 1}, {0, 0, 0, 0}},
      {{-1, 0, 1, 2}, {0, 0, 0, 100}},
      // Entirely outside.
      {{7, 7, 8, 8}, {0}},
  };
  for (const Case& c : cases) {
    std::vector<Pixel> target(c.expected.size(), 0xDEADBEEF);
    CutPixels(source.View(), c.rect, target.data());
    EXPECT_EQ(target, c.expected) << c.rect.left << "," << c.rect.top;
  }
  // An empty rectangle writes nothing.
  Pixel untouched = 7;
  CutPixels(source.View(), {2, 2, 2, 3}, &untouched);
  EXPECT_EQ(untouched, 7u);
}

TEST(CutPixels, ReadsBottomUpStorageThroughANegativeStride) {
  // Rows stored bottom row first, as a bottom-up DIB keeps them.
  const std::vector<Pixel> stored = {20, 21, 10, 11, 0, 1};
  const ConstImageView view{stored.data() + 4, -2, 2, 3};
  std::vector<Pixel> target(4);
  CutPixels(view, {0, 0, 2, 2}, target.data());
  EXPECT_EQ(target, (std::vector<Pixel>{0, 1, 10, 11}));
}

TEST(TintPixels, BlueSetsTheBrightnessOfTheKeyColour) {
  struct Case {
    Pixel plain;
    std::uint8_t r, g, b;
    Pixel tinted;
  };
  const Case cases[] = {
      // Blue 128 under red: red 128, nothing else, 128 as the fourth byte.
      {MakePixel(0, 0, 128), 255, 0, 0, MakePixel(128, 0, 0, 128)},
      // Full blue gives the colour itself; its own red and green do not count.
      {MakePixel(9, 9, 255), 10, 200, 30, MakePixel(10, 200, 30, 255)},
      // Divisions truncate: 100 * 1 / 255 = 0, 255 * 1 / 255 = 1.
      {MakePixel(50, 60, 1), 100, 255, 254, MakePixel(0, 1, 0, 1)},
      {MakePixel(0, 0, 200), 128, 64, 255, MakePixel(100, 50, 200, 200)},
      // Blue 0 keeps the plain pixel, fourth byte included.
      {MakePixel(77, 88, 0, 5), 255, 255, 255, MakePixel(77, 88, 0, 5)},
      // Tinting with black darkens every pixel that has any blue.
      {MakePixel(255, 255, 255), 0, 0, 0, MakePixel(0, 0, 0, 255)},
  };
  for (const Case& c : cases) {
    Pixel out = 0;
    TintPixels(std::span<const Pixel>(&c.plain, 1), std::span<Pixel>(&out, 1), c.r, c.g, c.b);
    EXPECT_EQ(out, c.tinted) << std::hex << c.plain;
  }
}

TEST(TintPixels, EveryBrightnessOfEveryChannelTruncatesLikeADivision) {
  std::vector<Pixel> plain, tinted(256);
  for (unsigned h = 0; h < 256; ++h) plain.push_back(MakePixel(0, 0, static_cast<std::uint8_t>(h)));
  for (unsigned c = 0; c < 256; ++c) {
    const auto v = static_cast<std::uint8_t>(c);
    TintPixels(plain, tinted, v, v, v);
    for (unsigned h = 1; h < 256; ++h) {
      const auto expected = static_cast<std::uint8_t>(c * h / 255);
      ASSERT_EQ(tinted[h], MakePixel(expected, expected, expected, static_cast<std::uint8_t>(h)))
          << c << " at " << h;
    }
  }
}

TEST(TintPixels, WorksInPlaceOverAWholeSpan) {
  std::vector<Pixel> pixels = {MakePixel(0, 0, 255), MakePixel(1, 2, 0), MakePixel(0, 0, 51)};
  TintPixels(pixels, pixels, 0, 255, 0);
  EXPECT_EQ(pixels, (std::vector<Pixel>{MakePixel(0, 255, 0, 255), MakePixel(1, 2, 0),
                                        MakePixel(0, 51, 0, 51)}));
}

// '.' pure white (outside, whatever the fourth byte), 'w' one step off
// white, '#' black.
Image MaskFromArt(const std::vector<std::string>& rows) {
  Image mask(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      mask.At(x, y) = c == '.' ? MakePixel(255, 255, 255, static_cast<std::uint8_t>(x * 40))
                      : c == 'w' ? MakePixel(255, 254, 255)
                                 : MakePixel(0, 0, 0);
    }
  }
  return mask;
}

TEST(AppendMaskRuns, EveryRunOfNonWhitePixelsRowByRow) {
  struct Case {
    std::vector<std::string> art;
    std::vector<MaskRun> runs;
  };
  const Case cases[] = {
      {{"...", "..."}, {}},
      {{"#"}, {{0, 1, 0}}},
      {{"..#.."}, {{2, 3, 0}}},
      {{"##.w#", ".....", "#...."}, {{0, 2, 0}, {3, 5, 0}, {0, 1, 2}}},
      {{"#####", "#.#.#"}, {{0, 5, 0}, {0, 1, 1}, {2, 3, 1}, {4, 5, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<MaskRun> runs;
    AppendMaskRuns(MaskFromArt(c.art).View(), runs);
    EXPECT_EQ(runs, c.runs) << c.art[0];
  }
  std::vector<MaskRun> none;
  AppendMaskRuns(ConstImageView{}, none);
  EXPECT_TRUE(none.empty());
}

TEST(FitRows, PlansForShorterEqualAndTallerTargets) {
  struct Case {
    int height, target, edge;
    std::vector<RowCopy> plan;
  };
  const Case cases[] = {
      {10, 10, 3, {{0, 0, 10}}},
      // Shorter, edge below the target: first T-E rows, then the last E.
      {10, 6, 2, {{0, 0, 4}, {8, 4, 2}}},
      // Shorter, edge not below the target: lower T/2 rows from the end.
      {10, 5, 5, {{0, 0, 3}, {8, 3, 2}}},
      {10, 1, 4, {{0, 0, 1}}},
      // Taller: whole picture, band 2..8 (B = 6) repeated n + 1 times with
      // n = (20 + 2 - 10) / 6 = 2 (the last clipped to the target), then rows
      // 2..10 ending at row 20.
      {10, 20, 2, {{0, 0, 10}, {2, 2, 6}, {2, 8, 6}, {2, 14, 6}, {2, 12, 8}}},
      // No middle band: the picture is tiled.
      {4, 10, 2, {{0, 0, 4}, {0, 0, 4}, {0, 4, 4}, {0, 6, 4}}},
      {0, 5, 1, {}},
      {5, 0, 1, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitRows(c.height, c.target, c.edge), c.plan)
        << c.height << " -> " << c.target << " edge " << c.edge;
}

TEST(FitPixels, KeepsTheEdgesAndRepeatsTheMiddle) {
  // One column; the row number is the pixel.
  Image picture(1, 6);
  for (int y = 0; y < 6; ++y) picture.At(0, y) = static_cast<Pixel>(y);
  auto column = [](const Image& image) {
    std::vector<Pixel> values;
    for (int y = 0; y < image.height; ++y) values.push_back(image.At(0, y));
    return values;
  };
  // Edges of 2 rows: 0 1 | 2 3 | 4 5. Nine rows: 0 1 2 3 2 3 2 3 ... ending 2 3 4 5.
  EXPECT_EQ(column(FitPixels(picture.View(), 9, 2)),
            (std::vector<Pixel>{0, 1, 2, 3, 2, 2, 3, 4, 5}));
  EXPECT_EQ(column(FitPixels(picture.View(), 4, 2)), (std::vector<Pixel>{0, 1, 4, 5}));
  EXPECT_EQ(column(FitPixels(picture.View(), 6, 2)), (std::vector<Pixel>{0, 1, 2, 3, 4, 5}));
  // Every row of a much taller target is a copy of some row.
  const Image tall = FitPixels(picture.View(), 40, 2);
  ASSERT_EQ(tall.height, 40);
  EXPECT_EQ(tall.At(0, 0), 0u);
  EXPECT_EQ(tall.At(0, 39), 5u);
  for (int y = 2; y < 38; ++y) EXPECT_TRUE(tall.At(0, y) == 2 || tall.At(0, y) == 3) << y;
}

}  // namespace
}  // namespace korvex::pixels
