/*
 * Tests the two readers of the main program's skin values. ReadFrameDebugSettings takes the debug
 * start flag from DEBUG / DEBUG and the device name from DEBUG / DEBUG_NAME of a FrameSkins
 * document. FrameWarningLayoutFor maps a warning kind to its picture section and its ordered
 * buttons. Document builds a small document in memory, so each case changes only the DEBUG value.
 */
#include "mainframe/core/frame_skin_values.h"

#include <gtest/gtest.h>

#include <string>

#include "xml/xml_document.h"

namespace {

// Builds the text with a BASE / BK_MASK entry and a DEBUG section whose inner DEBUG holds
// debugValue and whose DEBUG_NAME holds "Keyboard". No file is read.
CXmlDocument Document(const std::u16string& debugValue) {
  CXmlDocument document;
  document.SetText(u"<FrameSkins><BASE><BK_MASK>mask.bmp</BK_MASK></BASE><DEBUG><DEBUG>" + debugValue +
                   u"</DEBUG><DEBUG_NAME>Keyboard</DEBUG_NAME></DEBUG></FrameSkins>");
  return document;
}

TEST(FrameSkinValuesTest, DebugStartIsOnForANonzeroNumber) {
  // The value counts as on when it starts with a nonzero number, after leading spaces or a minus
  // sign. Text after the number is ignored, so " 1", "-1" and "1x" are on. "x1", "yes" and "" are
  // off.
  const std::pair<std::u16string, bool> cases[] = {
      {u"1", true}, {u"2", true}, {u" 1", true}, {u"-1", true}, {u"1x", true},
      {u"0", false}, {u"", false}, {u"yes", false}, {u"x1", false},
  };
  for (const auto& [value, enabled] : cases) {
    CXmlDocument document = Document(value);
    FrameDebugSettings settings = ReadFrameDebugSettings(document);
    // The UTF-16 value is narrowed only to name the failing case in the message; this works
    // because every case is ASCII.
    EXPECT_EQ(settings.enabled, enabled) << std::string(value.begin(), value.end());
    EXPECT_EQ(settings.deviceName, u"Keyboard");
  }
  // A document with no text at all gives an off flag and an empty device name.
  CXmlDocument empty;
  EXPECT_FALSE(ReadFrameDebugSettings(empty).enabled);
  EXPECT_EQ(ReadFrameDebugSettings(empty).deviceName, u"");
}

TEST(FrameSkinValuesTest, WarningKindsChooseTheirPicturesAndButtons) {
  struct Case {
    int kind;
    std::u16string section;
    std::vector<std::u16string_view> keys;
  };
  // The picture section is always "WARN_" plus the kind. Kinds 0, 6, 8 and 12 get the single
  // BUTTON_OK_3. Kinds 1, 4 and 9 get the plain OK / CANCEL pair, and kind 5 gets the "_2" pair.
  const Case cases[] = {
      {0, u"WARN_0", {u"BUTTON_OK_3"}},
      {1, u"WARN_1", {u"BUTTON_OK", u"BUTTON_CANCEL"}},
      {4, u"WARN_4", {u"BUTTON_OK", u"BUTTON_CANCEL"}},
      {5, u"WARN_5", {u"BUTTON_OK_2", u"BUTTON_CANCEL_2"}},
      {6, u"WARN_6", {u"BUTTON_OK_3"}},
      {8, u"WARN_8", {u"BUTTON_OK_3"}},
      {9, u"WARN_9", {u"BUTTON_OK", u"BUTTON_CANCEL"}},
      {12, u"WARN_12", {u"BUTTON_OK_3"}},
  };
  for (const Case& c : cases) {
    FrameWarningLayout layout = FrameWarningLayoutFor(c.kind);
    EXPECT_EQ(layout.pictureSection, c.section) << c.kind;
    ASSERT_EQ(layout.buttons.size(), c.keys.size()) << c.kind;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(layout.buttons[i].key, c.keys[i]) << c.kind;
      // Position decides the answer: the first button confirms, and a second one refuses.
      EXPECT_EQ(layout.buttons[i].result, i == 0 ? WARNING_CONFIRM : WARNING_REFUSE) << c.kind;
    }
  }
}

}  // namespace
