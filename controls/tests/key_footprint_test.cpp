// What a page of key buttons costs: keys cut from shared page-sized state
// pictures reference those pictures, so the GDI objects of the process do
// not grow with the number of keys (its memory is measured by
// bench/key_page_memory.cpp).

#include <gtest/gtest.h>

#include "controls/bitmap_btn_ex.h"
#include "controls/tests/control_test_support.h"
#include "controls/tests/key_page.h"
#include "framework/picture_cut.h"
#include "framework/tests/process_figures.h"

namespace korvex {
namespace {

using test::KeyPage;

COLORREF ColourOf(pixels::Pixel p) { return RGB(pixels::RedOf(p), pixels::GreenOf(p), pixels::BlueOf(p)); }

TEST(KeyButtonFootprint, APageOfKeysHoldsNoPicturesOfItsOwn) {
  CApp app;
  test::HostWindow host({KeyPage::kWidth, KeyPage::kHeight});
  KeyPage page;
  ASSERT_TRUE(page.HasPictures());

  // A first page, built and taken down again, leaves behind what the system
  // keeps for windows that have painted (cached window DCs); the second
  // page must add nothing.
  ASSERT_TRUE(page.Build(host.Handle()));
  page.Clear();
  const test::ProcessFigures before = test::FiguresOf(GetCurrentProcess());
  ASSERT_TRUE(page.Build(host.Handle()));
  const test::ProcessFigures after = test::FiguresOf(GetCurrentProcess());

  ASSERT_GT(before.gdiObjects, 0u) << "no count of GDI objects on this system";
  EXPECT_LE(after.gdiObjects, before.gdiObjects + 10) << "GDI objects grow with the keys";

  // Every key shows its own part of the picture its mark chooses.
  for (int key : {0, 40, 110}) {
    const RECT place = KeyPage::KeyPlace(key);
    EXPECT_EQ(test::PixelOf(page.Key(key), 3, 2),
              ColourOf(KeyPage::PixelAt(place.left + 3, place.top + 2, KeyPage::StateShown(key))))
        << "key " << key;
  }
}

TEST(KeyButtonFootprint, ACutPastThePicturesEdgeIsBlackOutside) {
  CApp app;
  test::HostWindow host;
  const SharedPicture normal = KeyPage::StatePicture(0);
  CBitmapBtn button;
  ASSERT_TRUE(button.Create(host.Handle(), {20, 20, 100, 60}));
  const RECT pastCorner{KeyPage::kWidth - 10, KeyPage::kHeight - 10, KeyPage::kWidth + 70, KeyPage::kHeight + 30};
  button.SetLooks(normal, normal, normal, normal, pastCorner);
  EXPECT_EQ(test::PixelOf(button.Handle(), 2, 3), ColourOf(KeyPage::PixelAt(KeyPage::kWidth - 8, KeyPage::kHeight - 7, 0)));
  EXPECT_EQ(test::PixelOf(button.Handle(), 12, 3), RGB(0, 0, 0));
  EXPECT_EQ(test::PixelOf(button.Handle(), 2, 12), RGB(0, 0, 0));
}

}  // namespace
}  // namespace korvex
