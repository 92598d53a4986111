// The inline edit of an event row: which half edits what, what the box starts
// with, what its end stores, and that an edit whose row has gone changes
// nothing.

#include "settings/core/macro_inline_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "settings/core/tests/macro_fixture.h"

namespace {

// Usage codes for two keys and the left button's map value.
constexpr uint8_t A = 0x04, B = 0x05, LB = MACRO_MAP_LEFT_BUTTON;
// Rows are 200 pixels wide; x 40 lies in the left half, which edits the key, and x 150 in the
// right half, which edits the delay or distance.
constexpr int kWidth = 200, kLeft = 40, kRight = 150;

class MacroInlineEditTest : public ::testing::Test {
 protected:
  // Copies the list into a zeroed array so loading stops right after it.
  void Load(const std::vector<tagMACRO_EVENT>& list) {
    tagMACRO_DATA macro{};
    std::copy(list.begin(), list.end(), macro.events);
    events_.Load(macro.events);
  }
  MacroKeyNames keys_;
  CMacroEvents events_;
  // Declared after events_ and keys_ because the edit is built on that buffer and those names.
  CMacroInlineEdit edit_{events_, keys_.names};
};

// Each case starts an edit at a row and x, feeds captured virtual keys, finishes with a text and
// checks the events. The right half opens a six-character number edit, the left half a
// one-character key edit, and the middle pixel, 100 of 200, counts as left. A key edit stores the
// last captured key that has a usage code, 13 after 66 giving Enter's 0x28, whatever the finishing
// text; a number edit clamps to 1 through 32767, empty giving 1. Mouse and movement rows take no
// key edit, and rows outside the list open nothing.
TEST_F(MacroInlineEditTest, EachHalfEditsItsValue) {
  const tagMACRO_EVENT moveLeft = MakeMacroEvent(false, 30, MACRO_MAP_MOVE_X_NEGATIVE);
  const struct {
    const char* name;
    std::vector<tagMACRO_EVENT> start;
    int row, x;
    bool starts;
    InlineEditKind kind;
    std::u16string text;
    std::vector<uint32_t> keys;  // virtual keys pressed while capturing
    std::u16string finish;
    std::vector<tagMACRO_EVENT> events;
  } cases[] = {
      {"delay", {P(A, 20), R(A, 300)}, 1, kRight, true, InlineEditKind::Number, u"300", {}, u"45",
       {P(A, 20), R(A, 45)}},
      {"delay 0 stores 1", {P(A, 20)}, 0, kRight, true, InlineEditKind::Number, u"20", {}, u"0", {P(A, 1)}},
      {"empty delay stores 1", {P(A, 20)}, 0, kRight, true, InlineEditKind::Number, u"20", {}, u"", {P(A, 1)}},
      {"delay 999999 stores 32767", {R(A, 20)}, 0, kRight, true, InlineEditKind::Number, u"20", {}, u"999999",
       {R(A, 32767)}},
      {"a mouse row's delay", {P(LB, 0)}, 0, kRight, true, InlineEditKind::Number, u"0", {}, u"80", {P(LB, 80)}},
      {"a movement's distance", {moveLeft}, 0, kRight, true, InlineEditKind::Number, u"30", {}, u"7",
       {MakeMacroEvent(false, 7, MACRO_MAP_MOVE_X_NEGATIVE)}},
      {"key", {P(A, 20)}, 0, kLeft, true, InlineEditKind::Key, u"A", {66}, u"B", {P(B, 20)}},
      {"the last key captured counts", {R(A, 9)}, 0, kLeft, true, InlineEditKind::Key, u"A", {66, 13}, u"",
       {R(0x28, 9)}},
      {"a key without a usage code keeps the key", {R(A, 9)}, 0, kLeft, true, InlineEditKind::Key, u"A", {0x07},
       u"", {R(A, 9)}},
      {"a key on the middle pixel", {P(A, 20)}, 0, kWidth / 2, true, InlineEditKind::Key, u"A", {66}, u"",
       {P(B, 20)}},
      {"no key edit on a mouse row", {P(LB, 5)}, 0, kLeft, false, {}, u"", {66}, u"", {P(LB, 5)}},
      {"no key edit on a movement", {moveLeft}, 0, kLeft, false, {}, u"", {66}, u"", {moveLeft}},
      {"no row", {P(A, 20)}, 1, kRight, false, {}, u"", {}, u"5", {P(A, 20)}},
      {"row -1", {P(A, 20)}, -1, kLeft, false, {}, u"", {66}, u"", {P(A, 20)}},
  };
  for (const auto& c : cases) {
    Load(c.start);
    const auto start = edit_.Start(c.row, c.x, kWidth);
    ASSERT_EQ(start.has_value(), c.starts) << c.name;
    if (start) {
      EXPECT_EQ(start->kind, c.kind) << c.name;
      EXPECT_EQ(start->rightHalf, c.kind == InlineEditKind::Number) << c.name;
      EXPECT_EQ(start->characterLimit, c.kind == InlineEditKind::Number ? 6 : 1) << c.name;
      EXPECT_EQ(Printable(start->text), Printable(c.text)) << c.name;
    }
    for (uint32_t key : c.keys) edit_.KeyCaptured(key);
    edit_.Finish(c.finish);
    EXPECT_EQ(Describe(EventsOf(events_)), Describe(c.events)) << c.name;
    EXPECT_FALSE(edit_.IsOpen()) << c.name;
  }
}

// The edit starts on row 1's delay; after each step, Finish with "999" must leave the events as
// the step left them, whether the row was cleared, deleted or moved, the edit cancelled, or
// another Start replaced it or failed.
TEST_F(MacroInlineEditTest, AnEditWhoseRowHasGoneChangesNothing) {
  const std::vector<tagMACRO_EVENT> start = {P(A, 20), R(A, 30)};
  const struct {
    const char* name;
    std::function<void(CMacroEvents&, CMacroInlineEdit&)> between;
  } cases[] = {
      {"cleared", [](CMacroEvents& e, CMacroInlineEdit&) { e.Clear(); }},
      {"its row deleted",
       [](CMacroEvents& e, CMacroInlineEdit&) {
         e.Select(1);
         e.DeleteSelected();
       }},
      {"its row moved",
       [](CMacroEvents& e, CMacroInlineEdit&) {
         e.Select(1);
         e.MoveTop();
       }},
      {"cancelled with Escape", [](CMacroEvents&, CMacroInlineEdit& i) { i.Cancel(); }},
      {"another edit started", [](CMacroEvents&, CMacroInlineEdit& i) { i.Start(0, kLeft, kWidth); }},
      {"a double click that edits nothing", [](CMacroEvents&, CMacroInlineEdit& i) { i.Start(5, kLeft, kWidth); }},
  };
  for (const auto& c : cases) {
    Load(start);
    ASSERT_TRUE(edit_.Start(1, kRight, kWidth)) << c.name;
    c.between(events_, edit_);
    const std::vector<tagMACRO_EVENT> before = EventsOf(events_);
    edit_.Finish(u"999");
    EXPECT_EQ(Describe(EventsOf(events_)), Describe(before)) << c.name;
  }
}

// KeyCaptured returns the text for the box, or nothing when no key edit is open or the key has no
// usage code; 13 gets the name "Enter" from the fixture's key table.
TEST_F(MacroInlineEditTest, CapturedKeysShowTheirNameInTheBox) {
  Load({P(A, 20)});
  EXPECT_FALSE(edit_.KeyCaptured(66)) << "no edit open";
  ASSERT_TRUE(edit_.Start(0, kRight, kWidth));
  EXPECT_FALSE(edit_.KeyCaptured(66)) << "a number edit takes no key";
  ASSERT_TRUE(edit_.Start(0, kLeft, kWidth));
  EXPECT_EQ(Printable(edit_.KeyCaptured(13).value_or(u"-")), "Enter");
  EXPECT_EQ(Printable(edit_.KeyCaptured(186).value_or(u"-")), "\\u220") << "the German layout's key right of P";
  EXPECT_FALSE(edit_.KeyCaptured(0x07)) << "a key without a usage code leaves the box as it is";
}

}  // namespace
