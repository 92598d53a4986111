#include "controls/core/button_looks.h"

#include <gtest/gtest.h>

namespace korvex::controls {
namespace {

constexpr LookChoice kNormal{Look::Normal, TextColour::Normal};
constexpr LookChoice kHover{Look::Hover, TextColour::Active};
constexpr LookChoice kHeld{Look::Pressed, TextColour::Active};
constexpr LookChoice kSelected{Look::Pressed, TextColour::Normal};
constexpr LookChoice kToggledOn{Look::Pressed, TextColour::Active};
constexpr LookChoice kDisabled{Look::Disabled, TextColour::Disabled};

struct LookCase {
  ButtonState state;
  LookChoice look;
};

// {toggle, selected, pressed, hover, disabled}
const LookCase kButtonCases[] = {
    {{}, kNormal},
    {{false, false, false, true, false}, kHover},
    {{false, false, true, true, false}, kHeld},
    {{false, true, false, true, false}, kSelected},
    {{false, true, true, true, true}, kSelected},  // selected wins over everything
    {{false, false, true, false, true}, kHeld},    // held wins over disabled
    {{false, false, false, true, true}, kHover},   // hover wins over disabled
    {{false, false, false, false, true}, kDisabled},
    // A toggle button never shows the hover look nor the held one.
    {{true, false, false, true, false}, kNormal},
    {{true, false, true, true, false}, kNormal},
    {{true, true, false, false, false}, kToggledOn},
    {{true, true, true, true, false}, kToggledOn},
    {{true, true, false, false, true}, kDisabled},  // disabled wins for a toggle
    {{true, false, false, true, true}, kDisabled},
};

TEST(ButtonLooks, ImageButtonAndMenuItemTable) {
  for (const LookCase& c : kButtonCases) {
    const ButtonState& s = c.state;
    EXPECT_EQ(ChooseButtonLook(s), c.look)
        << s.toggle << s.selected << s.pressed << s.hover << s.disabled;
  }
}

TEST(ButtonLooks, KeyButtonShowsItsExtraPictureOnlyInPlaceOfTheNormalLook) {
  // Where the image button shows the normal look, a key button with an extra
  // picture chosen shows that picture instead; elsewhere the tables agree.
  for (const LookCase& c : kButtonCases) {
    const ButtonState& s = c.state;
    const bool replaced = !s.toggle && c.look == kNormal;
    const LookChoice expected = replaced ? LookChoice{Look::Extra, TextColour::Normal, 1} : c.look;
    EXPECT_EQ(ChooseKeyButtonLook(s, 1, 2), expected)
        << s.toggle << s.selected << s.pressed << s.hover << s.disabled;
  }
  // No extra picture chosen, or one past the list: the normal look.
  for (int index : {-1, 2, 7, -5}) EXPECT_EQ(ChooseKeyButtonLook({}, index, 2), kNormal) << index;
  EXPECT_EQ(ChooseKeyButtonLook({}, 0, 1), (LookChoice{Look::Extra, TextColour::Normal, 0}));
}

TEST(ButtonLooks, CaptionAlignmentAndRectangle) {
  EXPECT_EQ(CaptionAlignOf(0), CaptionAlign::Left);
  EXPECT_EQ(CaptionAlignOf(1), CaptionAlign::Centre);
  EXPECT_EQ(CaptionAlignOf(16), CaptionAlign::WordWrap);
  for (int other : {2, 5, 17, -1}) EXPECT_EQ(CaptionAlignOf(other), CaptionAlign::Right) << other;

  const pixels::PixelRect client{0, 0, 100, 20};
  const pixels::PixelRect box{10, 2, 60, 18};
  EXPECT_EQ(CaptionRect(client, false, box, 5, true), (pixels::PixelRect{5, 0, 100, 20}));
  EXPECT_EQ(CaptionRect(client, false, box, 5, false), (pixels::PixelRect{0, 0, 95, 20}));
  EXPECT_EQ(CaptionRect(client, true, box, 5, true), (pixels::PixelRect{15, 2, 60, 18}));
  EXPECT_EQ(CaptionRect(client, true, box, 0, false), box);
}

TEST(ButtonLooks, NotificationsByTheirParameters) {
  EXPECT_EQ(ButtonEventOf(0), ButtonEvent::Click);
  EXPECT_EQ(ButtonEventOf(23), ButtonEvent::Toggled);
  EXPECT_EQ(ButtonEventOf(122), ButtonEvent::Repeat);
  EXPECT_EQ(ButtonEventOf(0x00FF0000), ButtonEvent::RightClick);
  EXPECT_EQ(ButtonEventOf(0x00FF0007), ButtonEvent::RightClick);  // any identifier
  EXPECT_EQ(ButtonEventOf(0x00050000), ButtonEvent::Other);       // BN_DOUBLECLICKED
}

}  // namespace
}  // namespace korvex::controls
