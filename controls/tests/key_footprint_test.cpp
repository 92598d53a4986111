// What a page of key buttons costs: keys cut from shared page-sized state
// pictures reference those pictures, so the GDI objects and the memory of
// the process do not grow with the number of keys.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/bitmap_btn_ex.h"
#include "controls/tests/control_test_support.h"
#include "framework/picture_cut.h"
#include "framework/tests/process_figures.h"

namespace korvex {
namespace {

constexpr int kPageWidth = 1512, kPageHeight = 600;
constexpr int kKeys = 111;
constexpr int kKeySize = 48, kKeyPitch = 52, kKeysPerRow = 28;

// A page-sized state picture whose every pixel tells where it is and which
// state it belongs to.
pixels::Pixel PixelAt(int x, int y, int state) {
  return pixels::MakePixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                           static_cast<std::uint8_t>(40 * state));
}

SharedPicture StatePicture(int state) {
  CDibSection picture = CDibSection::Create(kPageWidth, kPageHeight);
  std::span<pixels::Pixel> out = picture.Pixels();
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) out[static_cast<size_t>(y) * kPageWidth + x] = PixelAt(x, y, state);
  return Share(std::move(picture));
}

RECT KeyPlace(int key) {
  const int left = 10 + (key % kKeysPerRow) * kKeyPitch;
  const int top = 10 + (key / kKeysPerRow) * kKeyPitch;
  return {left, top, left + kKeySize, top + kKeySize};
}

COLORREF ColourOf(pixels::Pixel p) { return RGB(pixels::RedOf(p), pixels::GreenOf(p), pixels::BlueOf(p)); }

TEST(KeyButtonFootprint, APageOfKeysHoldsNoPicturesOfItsOwn) {
  CApp app;
  test::HostWindow host({kPageWidth, kPageHeight});
  const SharedPicture normal = StatePicture(0), hover = StatePicture(1), pressed = StatePicture(2),
                      disabled = StatePicture(3), assigned = StatePicture(4);
  ASSERT_TRUE(normal && hover && pressed && disabled && assigned);

  std::vector<std::unique_ptr<CBitmapBtnEx>> keys;
  auto buildPage = [&] {
    for (int key = 0; key < kKeys; ++key) {
      const RECT place = KeyPlace(key);
      auto button = std::make_unique<CBitmapBtnEx>();
      ASSERT_TRUE(button->Create(host.Handle(), place));
      button->SetLooks(normal, hover, pressed, disabled, place);
      button->AddPicture(place, disabled);
      button->AddPicture(place, assigned);
      button->SetExtraPicture(key % 3 - 1);  // normal, disabled and assigned marks
      button->SetToolTip(L"");
      button->EnableToolTip(false);
      button->SetCaption(L"Key");
      keys.push_back(std::move(button));
    }
    RedrawWindow(host.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
  };

  // A first page, built and taken down again, leaves behind what the system
  // keeps for windows that have painted (cached window DCs); the second
  // page must add nothing.
  buildPage();
  keys.clear();
  const test::ProcessFigures before = test::FiguresOf(GetCurrentProcess());
  buildPage();
  const test::ProcessFigures after = test::FiguresOf(GetCurrentProcess());

  ASSERT_GT(before.gdiObjects, 0u) << "no count of GDI objects on this system";
  EXPECT_LE(after.gdiObjects, before.gdiObjects + 10) << "GDI objects grow with the keys";
  // Six looks of 9 KB copied for every key would be about 6 MB here; the
  // keys themselves cost a few kilobytes.
  EXPECT_LT(after.privateBytes, before.privateBytes + 1024 * 1024) << "memory grows with the keys";

  // Every key shows its own part of the picture its mark chooses.
  for (int key : {0, 40, 110}) {
    const RECT place = KeyPlace(key);
    const int state = key % 3 == 1 ? 3 : key % 3 == 2 ? 4 : 0;
    EXPECT_EQ(test::PixelOf(keys[key]->Handle(), 3, 2), ColourOf(PixelAt(place.left + 3, place.top + 2, state)))
        << "key " << key;
  }
}

TEST(KeyButtonFootprint, ACutPastThePicturesEdgeIsBlackOutside) {
  CApp app;
  test::HostWindow host;
  const SharedPicture normal = StatePicture(0);
  CBitmapBtn button;
  ASSERT_TRUE(button.Create(host.Handle(), {20, 20, 100, 60}));
  const RECT pastCorner{kPageWidth - 10, kPageHeight - 10, kPageWidth + 70, kPageHeight + 30};
  button.SetLooks(normal, normal, normal, normal, pastCorner);
  EXPECT_EQ(test::PixelOf(button.Handle(), 2, 3), ColourOf(PixelAt(kPageWidth - 8, kPageHeight - 7, 0)));
  EXPECT_EQ(test::PixelOf(button.Handle(), 12, 3), RGB(0, 0, 0));
  EXPECT_EQ(test::PixelOf(button.Handle(), 2, 12), RGB(0, 0, 0));
}

}  // namespace
}  // namespace korvex
