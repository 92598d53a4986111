// The key list: every key a key can be given, grouped and named, and typing
// to jump in it.

#include "settings/core/key_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "settings/core/key_assign_editor.h"
#include "settings/core/tests/fake_keyboard_layout.h"
#include "tests/support/temp_folder.h"

namespace {

class KeyListTest : public ::testing::Test {
 protected:
  KeyListTest() : names_(layout_, WriteTable()) { list_.Build(names_, strings_); }

  std::filesystem::path WriteTable() {
    const auto file = folder_ / "table.xml";
    std::u16string entries;
    // A name for every virtual key the list can meet, as the skin's table
    // has: F1 to F24, the others by number.
    for (unsigned vk = 1; vk < 256; ++vk) {
      char buffer[48];
      if (vk >= 112 && vk <= 135)
        std::snprintf(buffer, sizeof buffer, "<CODE_%02x>F%u</CODE_%02x>", vk, vk - 111, vk);
      else
        std::snprintf(buffer, sizeof buffer, "<CODE_%02x>K%u</CODE_%02x>", vk, vk, vk);
      entries += std::u16string(buffer, buffer + std::strlen(buffer));
    }
    CXmlDocument::WriteTextFile(file, u"<?xml version=\"1.0\" encoding=\"utf-16\"?><root><KEYTABLE>" + entries +
                                          u"</KEYTABLE></root>");
    return file;
  }

  int Index(uint8_t usage) { return list_.Find(usage); }

  korvex::testing::TempFolder folder_;
  CFakeKeyboardLayout layout_;
  CKeyNames names_;
  CXmlDocument strings_ = StringDocument(
      u"<FUNC_STRING><PLAY_PAUSE>Play/Pause</PLAY_PAUSE><BACKWRARD>Browser back</BACKWRARD></FUNC_STRING>");
  CKeyList list_;
};

TEST_F(KeyListTest, EveryAssignableKeyOnceInItsGroup) {
  const auto& entries = list_.Entries();
  std::set<int> usages;
  std::map<KeyGroup, int> counts;
  for (const KeyListEntry& entry : entries) {
    EXPECT_TRUE(usages.insert(entry.usage).second) << "twice: " << int(entry.usage);
    EXPECT_FALSE(entry.name.empty());
    ++counts[entry.group];
  }
  EXPECT_EQ(counts[KeyGroup::Letters], 26);
  EXPECT_EQ(counts[KeyGroup::Digits], 10);
  EXPECT_EQ(counts[KeyGroup::FunctionKeys], 24);
  EXPECT_EQ(counts[KeyGroup::Modifiers], 9);
  EXPECT_EQ(counts[KeyGroup::Keypad], 18);
  EXPECT_EQ(counts[KeyGroup::International], 9);
  // Only the media codes the string document names: play/pause, back.
  EXPECT_EQ(counts[KeyGroup::Media], 2);
  // Groups follow each other in their order.
  for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LE(entries[i - 1].group, entries[i].group) << i;
  // No mouse buttons, no keys the platform cannot name.
  for (int usage : {0, 103, 116, 206, 207, 208, 254}) EXPECT_EQ(Index(static_cast<uint8_t>(usage)), -1) << usage;
  // F24, keypad Enter, International 1 and the right Windows key are there.
  for (int usage : {115, 88, 135, 231, 0xA7, 0xD3}) EXPECT_GE(Index(static_cast<uint8_t>(usage)), 0) << usage;
}

TEST_F(KeyListTest, LettersByNameInTheUsersLayout) {
  const auto& entries = list_.Entries();
  ASSERT_GE(entries.size(), 26u);
  // German: the Y position (usage 28) types Z, so it comes last.
  EXPECT_EQ(entries[24].name, u"Y");
  EXPECT_EQ(entries[24].usage, 29);
  EXPECT_EQ(entries[25].name, u"Z");
  EXPECT_EQ(entries[25].usage, 28);
}

TEST_F(KeyListTest, TypingJumpsToTheFirstMatchingName) {
  const int f1 = list_.Find(58), f10 = list_.Find(67), f13 = list_.Find(104), f = list_.Find(9);
  const int play = list_.Find(0xA7), one = list_.Find(30), z = list_.Find(28), hash = list_.Find(49);
  for (int found : {f1, f10, f13, f, play, one, z, hash}) ASSERT_GE(found, 0);
  const struct {
    const char* typed;
    uint32_t gapMs;  // pause before each character
    int expected;
  } cases[] = {
      {"f", 10, f},        // the letter F comes before F1
      {"f1", 10, f1},
      {"F10", 10, f10},    // case does not matter
      {"f13", 10, f13},
      {"ff", 10, f1},      // the same letter again steps to the next name
      {"pl", 10, play},    // names from the string document
      {"f1", 2000, one},   // after a pause "1" starts a new search
      {"qz", 10, z},       // no name starts with QZ: Z alone (German layout: the Y position)
      {"#", 10, hash},     // the German # key
      {"\x01", 10, -1},
  };
  for (const auto& c : cases) {
    list_.ResetTypeAhead();
    uint32_t now = 100000;
    int result = -1;
    for (const char* p = c.typed; *p; ++p) result = list_.TypeAhead(static_cast<char16_t>(*p), now += c.gapMs);
    EXPECT_EQ(result, c.expected) << c.typed;
  }
}

TEST_F(KeyListTest, AChoiceStoresWhatACaptureWould) {
  CKeyAssignEditor editor(names_, strings_);
  tagKEY_ASSIGN captured{}, listed{};
  editor.Open({0, 0, &captured});
  editor.HookInput(124, 0);  // F13
  editor.Ok(0);
  editor.Open({0, 0, &listed});
  editor.ChooseKey(list_.Entries()[list_.Find(104)].usage);
  editor.Ok(0);
  EXPECT_EQ(listed.bySelFunc, 86);
  EXPECT_EQ(listed.byBtnFun, 465);
  EXPECT_EQ(listed.byKeyNumber, 104);
  EXPECT_EQ(std::memcmp(&captured, &listed, sizeof listed), 0);
}

}  // namespace
