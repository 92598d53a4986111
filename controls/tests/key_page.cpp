/*
 * Builds the key page used by the footprint test: five page-sized state pictures whose pixels
 * encode x, y and state, and 111 buttons laid out in rows of 28, each cut from those shared
 * pictures at its own place. Because a pixel's value follows from its position and state, a key's
 * expected colour on screen is computed with PixelAt instead of being read back from a picture.
 */
#include "controls/tests/key_page.h"

#include <span>

#include "framework/dib_section.h"

namespace korvex::test {
namespace {

constexpr int kKeySize = 48, kKeyPitch = 52, kKeysPerRow = 28;

}  // namespace

// The casts keep the low 8 bits, so x and y repeat every 256 pixels, while blue is 0, 40, 80, 120
// or 160 and tells the five states apart.
pixels::Pixel KeyPage::PixelAt(int x, int y, int state) {
  return pixels::MakePixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                           static_cast<std::uint8_t>(40 * state));
}

SharedPicture KeyPage::StatePicture(int state) {
  CDibSection picture = CDibSection::Create(kWidth, kHeight);
  std::span<pixels::Pixel> out = picture.Pixels();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) out[static_cast<size_t>(y) * kWidth + x] = PixelAt(x, y, state);
  return Share(std::move(picture));
}

// Key 40 lies in row 40 / 28 = 1, column 40 % 28 = 12, so its place starts at left 10 + 12 * 52 =
// 634, top 10 + 52 = 62.
RECT KeyPage::KeyPlace(int key) {
  const int left = 10 + (key % kKeysPerRow) * kKeyPitch;
  const int top = 10 + (key / kKeysPerRow) * kKeyPitch;
  return {left, top, left + kKeySize, top + kKeySize};
}

// Has to stay in step with the key % 3 - 1 that Build passes to SetExtraPicture.
int KeyPage::StateShown(int key) { return key % 3 == 1 ? 3 : key % 3 == 2 ? 4 : 0; }

KeyPage::KeyPage()
    : normal_(StatePicture(0)),
      hover_(StatePicture(1)),
      pressed_(StatePicture(2)),
      disabled_(StatePicture(3)),
      assigned_(StatePicture(4)) {}

bool KeyPage::HasPictures() const { return normal_ && hover_ && pressed_ && disabled_ && assigned_; }

bool KeyPage::Build(HWND host) {
  for (int key = 0; key < kKeys; ++key) {
    const RECT place = KeyPlace(key);
    auto button = std::make_unique<CBitmapBtnEx>();
    if (!button->Create(host, place)) return false;
    button->SetLooks(normal_, hover_, pressed_, disabled_, place);
    button->AddPicture(place, disabled_);
    button->AddPicture(place, assigned_);
    button->SetExtraPicture(key % 3 - 1);  // normal, disabled and assigned marks
    button->SetToolTip(L"");
    button->EnableToolTip(false);
    button->SetCaption(L"Key");
    keys_.push_back(std::move(button));
  }
  RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  return true;
}

}  // namespace korvex::test
