// Key names and conversions over the real keyboard layout under Wine (the
// prefix's US layout) and the product's key table.

#include "settings/win_keyboard_layout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "settings/core/key_names.h"

namespace {

TEST(WinKeyboardLayout, NamesAndConversionsInTheUsersLayout) {
  CWinKeyboardLayout layout;
  CKeyNames names(layout, std::filesystem::path(KORVEX_DIST_DIR) / "table.xml");
  EXPECT_EQ(names.GetKeyName('A'), u"A");          // Caps Lock on: a capital
  EXPECT_EQ(names.GetKeyName('7'), u"7");
  EXPECT_EQ(names.GetKeyName(VK_BACK), u"Backspace");  // the layout's "\b" is no name
  EXPECT_EQ(names.GetKeyName(VK_RETURN), u"Enter");
  EXPECT_EQ(names.GetKeyName(VK_LSHIFT), u"Left Shift");
  EXPECT_EQ(names.VirtualKeyToUsage('A'), 4u);
  EXPECT_EQ(names.VirtualKeyToUsage(VK_NUMPAD6), 94u);
  EXPECT_EQ(names.VirtualKeyToUsage(VK_RIGHT), 79u);
  EXPECT_EQ(names.VirtualKeyToUsage(VK_INSERT), 73u);
  EXPECT_EQ(names.UsageToVirtualKey(4), static_cast<uint32_t>('A'));
  EXPECT_EQ(names.UsageToVirtualKey(79), static_cast<uint32_t>(VK_RIGHT));
  EXPECT_EQ(names.UsageToVirtualKey(88), 108u);
}

TEST(WinKeyboardLayout, DeadKeysLeaveNoAccentPending) {
  CWinKeyboardLayout layout;
  // Whatever the key types, asking twice gives the same text: no state is
  // left behind in the layout.
  for (uint32_t virtualKey : {0xDEu, 0xC0u, 0x45u}) {
    const uint32_t scan = layout.ScanCodeOf(virtualKey);
    EXPECT_EQ(layout.TypedText(virtualKey, scan), layout.TypedText(virtualKey, scan)) << virtualKey;
  }
  EXPECT_EQ(layout.TypedText('E', layout.ScanCodeOf('E')), u"E");
}

}  // namespace
