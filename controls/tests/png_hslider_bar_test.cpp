// The picture slider with real mouse input: drawn from its rail, filled rail
// and thumb pictures, and reporting the position under the pointer on a
// click, while dragging and on release; the owner moves it.

#include "controls/png_hslider_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/tests/control_test_support.h"

namespace korvex {
namespace {

using test::HostWindow;
using test::Pump;

constexpr COLORREF kRail = test::kNormalColour, kFilled = test::kPressedColour;
constexpr COLORREF kThumb = test::kHoverColour, kThumbHover = test::kExtraColour;
constexpr COLORREF kThumbDisabled = test::kDisabledColour;
// The lighting sliders' shape: 100 x 12 with a 10-pixel thumb, levels 0..4,
// so the thumb travels 90 pixels, 22.5 a level.
constexpr RECT kPlace{20, 30, 120, 42};

class PngHSliderBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.Handle(), nullptr);
    test::MoveMouse({5, 5});
    host.alsoRecord = {SLIDER_POSITION_MSG};
    // The owner answers every report by moving the slider, as the lighting
    // panel does.
    host.onReceived = [&](const HostWindow::Received& r) {
      if (r.message == SLIDER_POSITION_MSG && static_cast<int>(r.lParam) == kId) {
        reports.push_back(static_cast<int>(r.wParam));
        slider.SetPos(static_cast<int>(r.wParam));
      }
    };
    ASSERT_TRUE(slider.Create(kId, host.Handle(), kPlace));
    CBitmap rail = test::SolidPicture(200, 60, kRail), filled = test::SolidPicture(200, 60, kFilled);
    slider.SetRailPictures(rail, filled, kPlace);
    CBitmap thumb = test::SolidPicture(10, 12, kThumb), disabled = test::SolidPicture(10, 12, kThumbDisabled),
            hover = test::SolidPicture(10, 12, kThumbHover);
    slider.SetThumbPictures(thumb, disabled, hover);
    slider.SetRange(0, 4);
  }
  void TearDown() override {
    test::ReleaseLeft();
    test::MoveMouse({5, 5});
    test::DrainMessages();
  }

  POINT At(int x) const { return HostWindow::ScreenPoint(slider.Handle(), x, 6); }
  bool Reported(std::vector<int> expected) const { return reports == expected; }

  static constexpr int kId = 10001;
  CApp app;
  HostWindow host{{300, 200}};
  CPngHSliderBar slider;
  std::vector<int> reports;
};

TEST_F(PngHSliderBarTest, DrawsRailFilledRailAndThumbAtThePosition) {
  const struct {
    int position;
    int x;
    COLORREF colour;
  } points[] = {
      // Position 0: the thumb at 0..9, filled up to its middle.
      {0, 2, kThumb}, {0, 12, kRail}, {0, 99, kRail},
      // Position 2: the thumb at 45..54, the rail filled to 50.
      {2, 10, kFilled}, {2, 44, kFilled}, {2, 45, kThumb}, {2, 54, kThumb}, {2, 55, kRail},
      // Position 4: the thumb at the right end.
      {4, 89, kFilled}, {4, 90, kThumb}, {4, 99, kThumb},
  };
  for (const auto& p : points) {
    slider.SetPos(p.position);
    EXPECT_EQ(test::PixelOf(slider.Handle(), p.x, 6), p.colour) << "position " << p.position << ", x " << p.x;
  }
  // A position outside the range is drawn at its end.
  slider.SetPos(9);
  EXPECT_EQ(slider.Pos(), 4);
  EnableWindow(slider.Handle(), FALSE);
  EXPECT_EQ(test::PixelOf(slider.Handle(), 95, 6), kThumbDisabled);
  EnableWindow(slider.Handle(), TRUE);
  EXPECT_EQ(test::PixelOf(slider.Handle(), 95, 6), kThumb);
}

TEST_F(PngHSliderBarTest, AClickOnTheRailMovesTheThumbThere) {
  test::Click(At(95));
  ASSERT_TRUE(Pump([&] { return Reported({4}); }));
  EXPECT_EQ(slider.Pos(), 4);
  // Within a thumb width of the left end: the minimum.
  test::Click(At(8));
  ASSERT_TRUE(Pump([&] { return Reported({4, 0}); }));
  // A release reports also when the position does not change.
  test::Click(At(3));
  ASSERT_TRUE(Pump([&] { return Reported({4, 0, 0}); }));
  EXPECT_EQ(slider.Pos(), 0);
}

TEST_F(PngHSliderBarTest, DraggingReportsEachNewPositionBeforeTheRelease) {
  test::MoveMouse(At(4));
  test::PressLeft();
  test::MoveMouse(At(50));
  ASSERT_TRUE(Pump([&] { return Reported({2}); })) << "while dragging";
  EXPECT_EQ(test::PixelOf(slider.Handle(), 50, 6), kThumbHover);
  // Past the right end (still over the host: Wine gives no input over the
  // bare screen).
  test::MoveMouse(At(160));
  ASSERT_TRUE(Pump([&] { return Reported({2, 4}); }));
  test::ReleaseLeft();
  ASSERT_TRUE(Pump([&] { return Reported({2, 4, 4}); }));
  EXPECT_EQ(slider.Pos(), 4);
  // Not dragging: moving reports nothing, and the thumb shows its hover look
  // only under the pointer.
  test::MoveMouse(At(40));
  test::DrainMessages();
  EXPECT_FALSE(slider.Hover());
  test::MoveMouse(At(95));
  ASSERT_TRUE(Pump([&] { return slider.Hover(); }));
  EXPECT_EQ(reports.size(), 3u);
}

TEST_F(PngHSliderBarTest, AnEmptyRangeHasOnePosition) {
  slider.SetRange(3, 3);
  EXPECT_EQ(slider.Pos(), 3);
  test::Click(At(95));
  ASSERT_TRUE(Pump([&] { return Reported({3}); }));
  EXPECT_EQ(test::PixelOf(slider.Handle(), 2, 6), kThumb);
}

}  // namespace
}  // namespace korvex
