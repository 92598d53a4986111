// Key names in the user's layout and the conversions between usage codes and
// virtual keys.

#include "settings/core/key_names.h"

#include <gtest/gtest.h>

#include "settings/core/tests/fake_keyboard_layout.h"
#include "tests/support/temp_folder.h"

namespace {

using korvex::testing::TempFolder;


// A table file with a few names, written UTF-16 as the skin writes it.
std::filesystem::path WriteTable(const TempFolder& folder, std::u16string_view entries) {
  const std::filesystem::path file = folder / "table.xml";
  const std::u16string text = u"<?xml version=\"1.0\" encoding=\"utf-16\"?><root><KEYTABLE>" + std::u16string(entries) +
                              u"</KEYTABLE></root>";
  EXPECT_TRUE(CXmlDocument::WriteTextFile(file, text));
  return file;
}

TEST(KeyNames, NamesFromTheTableAndTheLayout) {
  TempFolder folder;
  const auto table = WriteTable(folder,
                                u"<CODE_10>Shift</CODE_10><CODE_08>Backspace</CODE_08><CODE_0d>Enter</CODE_0d>"
                                u"<CODE_1b>Esc</CODE_1b><CODE_ba>;</CODE_ba><CODE_43>VK:C</CODE_43>"
                                u"<CODE_7c>F13</CODE_7c><CODE_dc>Oem5</CODE_dc>");
  CFakeKeyboardLayout layout;
  layout.typed[49] = u"&";                  // the 1 key of a French layout
  layout.typed[0x88] = u"\U0001F600";       // a character outside the basic plane
  layout.typed[0x7F] = u"\x7F";
  CKeyNames names(layout, table);
  const struct {
    uint32_t virtualKey;
    std::u16string name;
  } cases[] = {
      {16, u"Shift"},         // named by the table alone
      {17, u"VK:11"},         // table-only key the table lacks
      {124, u"F13"},          // table-only, the layout is not asked
      {186, u"Ü"},            // the layout's character wins over the table's ";"
      {65, u"A"},             // no table entry: the layout's character
      {67, u"VK:C"},          // a table name holding VK: is kept
      {49, u"&&"},            // a single & is doubled for button captions
      {220, u"^"},            // a dead key's accent
      {8, u"Backspace"},      // control characters from the layout are no names
      {13, u"Enter"},
      {27, u"Esc"},
      {9, u"9"},              // ... and without a table name the code in hex stays
      {0x7F, u"7f"},
      {255, u"ff"},           // neither table nor layout: the code in hex
      {0x88, u"\U0001F600"},  // both halves of a surrogate pair
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(names.GetKeyName(c.virtualKey)), Printable(c.name)) << c.virtualKey;
}

TEST(KeyNames, WithoutTableFileTableOnlyKeysAreNamedByCode) {
  TempFolder folder;
  CFakeKeyboardLayout layout;
  CKeyNames names(layout, folder / "missing.xml");
  EXPECT_EQ(Printable(names.GetKeyName(16)), "VK:10");
  EXPECT_EQ(Printable(names.GetKeyName(0xA0)), "VK:a0");
  EXPECT_EQ(Printable(names.GetKeyName(65)), "A");
  EXPECT_EQ(Printable(names.GetKeyName(13)), "d");
}

TEST(KeyNames, VirtualKeyToUsage) {
  TempFolder folder;
  CFakeKeyboardLayout layout;
  CKeyNames names(layout, folder / "table.xml");
  const struct {
    uint32_t virtualKey, usage;
  } cases[] = {
      {102, 94},  // keypad 6: the first row of scan code 77
      {39, 79},   // Right: the layout calls it extended, the second row of 77
      {96, 98},   // keypad 0 and Insert share scan code 82
      {45, 73},   // Insert is extended by the fixed set
      {186, 47},  // German Ü: the key right of P
      {90, 28},   // German Z sits where the usage table has Y
      {91, 227},  // left Windows: extended, the only row of its scan code
      {136, 136}, // no scan code: the first row of the virtual key
      {7, 0},     // neither scan code nor row
  };
  for (const auto& c : cases) EXPECT_EQ(names.VirtualKeyToUsage(c.virtualKey), c.usage) << c.virtualKey;
}

TEST(KeyNames, UsageToVirtualKey) {
  TempFolder folder;
  CFakeKeyboardLayout layout;
  layout.missing = {93};  // the layout knows no Application key
  CKeyNames names(layout, folder / "table.xml");
  const struct {
    uint32_t usage, virtualKey;
  } cases[] = {
      {88, 108},   // keypad Enter: from the table, not the layout
      {28, 90},    // German: the Y position types Z
      {47, 186},   // German Ü
      {79, 39},    // Right: extended scan code 0xE04D
      {84, 111},   // keypad /: extended scan code 0xE035
      {101, 0},    // extended, unknown to the layout, not in the fixed set
      {180, 224},  // the keyboard's own codes come from the table
      {999, 0},    // not in the table
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(names.UsageToVirtualKey(c.usage), c.virtualKey) << c.usage;
}

TEST(KeyNames, ExtendedKeysTheLayoutLacksFallBackToTheirFixedVirtualKey) {
  TempFolder folder;
  CFakeKeyboardLayout layout;
  layout.missing = {72, 82};  // Up and Insert
  CKeyNames names(layout, folder / "table.xml");
  EXPECT_EQ(names.UsageToVirtualKey(82), 38u);
  EXPECT_EQ(names.UsageToVirtualKey(73), 45u);
}

TEST(KeyNames, MouseButtonNames) {
  EXPECT_EQ(Printable(GetMouseButtonName(240)), "LB");
  EXPECT_EQ(Printable(GetMouseButtonName(241)), "RB");
  EXPECT_EQ(Printable(GetMouseButtonName(242)), "MB");
  EXPECT_EQ(Printable(GetMouseButtonName(243)), "");
}

}  // namespace
