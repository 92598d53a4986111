#include "controls/core/skin_place.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace korvex::controls {
namespace {

using pixels::PixelRect;

TEST(ClipToExtent, EveryRectangleEndsInsideThePicture) {
  struct Case {
    PixelRect rect;
    PixelRect expected;
  };
  const SkinExtent picture{900, 420};
  const Case cases[] = {
      {{10, 20, 110, 60}, {10, 20, 110, 60}},                    // inside: unchanged
      {{0, 0, 100000, 100000}, {0, 0, 900, 420}},                // huge
      {{-50, -10, 30, 40}, {0, 0, 30, 40}},                      // negative corner
      {{-200, -200, -100, -100}, {0, 0, 0, 0}},                  // wholly before the picture
      {{1000, 500, 1100, 600}, {900, 420, 900, 420}},            // wholly past it
      {{850, 400, 950, 450}, {850, 400, 900, 420}},              // across the far corner
      {{40, 30, 40, 30}, {40, 30, 40, 30}},                      // zero-sized
      {{100, 100, 50, 60}, {100, 100, 100, 100}},                // inverted (negative size)
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 900, 420}},  // the whole int range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipToExtent(c.rect, picture), c.expected)
        << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
  }
  EXPECT_EQ(ClipToExtent({10, 10, 20, 20}, {0, -5}), (PixelRect{0, 0, 0, 0}));
}

// The key of the report: "1,0,0,100000,100000,,FALSE" over a 900 x 420
// page gives a window of the page's size, whose looks fit the picture.
TEST(PlaceSkinButton, WindowAndCutAreClippedToThePicture) {
  struct Case {
    const char16_t* value;
    int offsetX, offsetY;
    bool cutAtOrigin;
    SkinExtent picture;
    SkinButtonPlace expected;
  };
  const SkinExtent page{900, 420};
  const Case cases[] = {
      {u"0,12,30,40,20,Apply,FALSE", 0, 0, false, page, {{12, 30, 52, 50}, {12, 30, 52, 50}}},
      {u"0,12,30,40,20,Apply,FALSE", 5, 5, false, page, {{17, 35, 57, 55}, {17, 35, 57, 55}}},
      {u"1,0,0,100000,100000,,FALSE", 0, 0, false, page, {{0, 0, 900, 420}, {0, 0, 900, 420}}},
      {u"1,-30,-30,100,100,,FALSE", 0, 0, false, page, {{0, 0, 70, 70}, {0, 0, 70, 70}}},
      {u"1,950,10,100,100,,FALSE", 0, 0, false, page, {{900, 10, 900, 110}, {900, 10, 900, 110}}},
      {u"1,10,10,-40,-40,,FALSE", 0, 0, false, page, {{10, 10, 10, 10}, {10, 10, 10, 10}}},
      // Offsets that would overflow an int saturate, then clip.
      {u"1,2147483647,0,10,10,,FALSE", INT_MAX, 0, false, page, {{900, 0, 900, 10}, {900, 0, 900, 10}}},
      // Cut at the origin with the window's size, moved by the offsets.
      {u"0,60,20,40,30,,FALSE", 0, 0, true, {200, 100}, {{60, 20, 100, 50}, {0, 0, 40, 30}}},
      {u"0,60,20,40,30,,FALSE", 180, 90, true, {200, 100}, {{200, 100, 200, 100}, {180, 90, 180, 90}}},
      {u"0,10,10,40,30,,FALSE", 0, 0, true, {20, 20}, {{10, 10, 20, 20}, {0, 0, 10, 10}}},
      // No picture: clipped to the largest extent a skin may cover.
      {u"1,0,0,100000,100000,,FALSE", 0, 0, false, {}, {{0, 0, 16384, 16384}, {0, 0, 16384, 16384}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceSkinButton(ParseSkinRect(c.value), c.offsetX, c.offsetY, c.cutAtOrigin, c.picture), c.expected)
        << std::string(c.value, c.value + std::char_traits<char16_t>::length(c.value));
  }
}

TEST(FallbackExtent, CoversEveryContentWithItsMargin) {
  const std::vector<PixelRect> warning{{130, 50, 380, 95}, {150, 140, 586, 172}, {100, 190, 220, 230}};
  EXPECT_EQ(FallbackExtent(warning, 20, {0, 0}), (SkinExtent{606, 250}));
  // The minimum holds when the contents are smaller, or empty, or missing.
  EXPECT_EQ(FallbackExtent(warning, 20, {800, 300}), (SkinExtent{800, 300}));
  const std::vector<PixelRect> empty{{0, 0, 0, 0}, {50, 50, 10, 10}};
  EXPECT_EQ(FallbackExtent(empty, 20, {320, 200}), (SkinExtent{320, 200}));
  EXPECT_EQ(FallbackExtent({}, 20, {320, 200}), (SkinExtent{320, 200}));
  // A huge rectangle cannot make a huge window.
  const std::vector<PixelRect> huge{{0, 0, INT_MAX, INT_MAX}};
  EXPECT_EQ(FallbackExtent(huge, INT_MAX, {0, 0}), (SkinExtent{16384, 16384}));
}

// A page whose mask gave no shape takes its background's size; with no
// picture at all, the size that holds every button.
TEST(SkinWindowExtent, TheFirstPictureThatExistsElseTheContents) {
  const std::vector<PixelRect> buttons{{10, 30, 50, 50}, {690, 370, 770, 400}};
  const SkinExtent mask{900, 420}, background{880, 400}, none{}, damaged{0, 12};
  EXPECT_EQ(SkinWindowExtent({mask, background}, buttons, 10, {320, 200}), mask);
  EXPECT_EQ(SkinWindowExtent({none, background}, buttons, 10, {320, 200}), background);
  EXPECT_EQ(SkinWindowExtent({damaged, none}, buttons, 10, {320, 200}), (SkinExtent{780, 410}));
  EXPECT_EQ(SkinWindowExtent({}, {}, 10, {320, 200}), (SkinExtent{320, 200}));
  EXPECT_EQ(SkinWindowExtent({{100000, 5}}, {}, 0, {}), (SkinExtent{16384, 5}));
}

}  // namespace
}  // namespace korvex::controls
