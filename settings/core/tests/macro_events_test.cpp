// The macro's event buffer: loading, and what each editing command does to
// the events and the selection, with the edge cases of every command.

#include "settings/core/macro_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "settings/core/tests/macro_fixture.h"

namespace {

// Keyboard usage codes for three keys and the left mouse button's map value, for short event
// tables.
constexpr uint8_t A = 0x04, B = 0x05, C = 0x06, LB = MACRO_MAP_LEFT_BUTTON;

// Copies the list into a zeroed event array, so the slot after the last entry is the empty event
// that ends loading, then selects the given row, -1 meaning none.
CMacroEvents Loaded(const std::vector<tagMACRO_EVENT>& list, int selected) {
  tagMACRO_DATA macro{};
  for (size_t i = 0; i < list.size(); ++i) macro.events[i] = list[i];
  CMacroEvents events;
  events.Load(macro.events);
  events.Select(selected);
  return events;
}

// Each case loads a start list and selection, runs one command and checks its return, the events
// and the selection. Moves carry the selection with the row; deleting keeps the row index, clamped
// to the new last row, or -1 once empty. Inserts go after the selected row, or at the end with
// none, and select the last inserted row. Delays are clamped to 1 through 32767, key 0 and key
// changes on mouse rows are refused, and a wait is a release of MACRO_MAP_NO_KEY.
TEST(MacroEvents, CommandsChangeEventsAndSelection) {
  using Command = std::function<bool(CMacroEvents&)>;
  const Command up = &CMacroEvents::MoveUp, down = &CMacroEvents::MoveDown, top = &CMacroEvents::MoveTop,
                bottom = &CMacroEvents::MoveBottom, remove = &CMacroEvents::DeleteSelected;
  // These builders bind a row or sequence into a Command, so methods that take values sit in the
  // same table as the plain moves.
  const auto delay = [](int row, int value) { return [=](CMacroEvents& e) { return e.SetDelay(row, value); }; };
  const auto key = [](int row, uint8_t usage) { return [=](CMacroEvents& e) { return e.SetKey(row, usage); }; };
  const auto insert = [](MacroEventSequence s) { return [=](CMacroEvents& e) { return e.Insert(s.View()); }; };
  const std::vector<tagMACRO_EVENT> abc = {P(A, 1), P(B, 2), P(C, 3)};
  const struct {
    const char* name;
    std::vector<tagMACRO_EVENT> start;
    int selected;
    Command command;
    bool changed;
    std::vector<tagMACRO_EVENT> events;
    int selectedAfter;
  } cases[] = {
      {"up", abc, 2, up, true, {P(A, 1), P(C, 3), P(B, 2)}, 1},
      {"up on the first row", abc, 0, up, false, abc, 0},
      {"down", abc, 0, down, true, {P(B, 2), P(A, 1), P(C, 3)}, 1},
      {"down on the last row", abc, 2, down, false, abc, 2},
      {"top", abc, 2, top, true, {P(C, 3), P(A, 1), P(B, 2)}, 0},
      {"top on the first row", abc, 0, top, false, abc, 0},
      {"bottom", abc, 0, bottom, true, {P(B, 2), P(C, 3), P(A, 1)}, 2},
      {"bottom on the last row", abc, 2, bottom, false, abc, 2},
      {"delete in the middle keeps the row", abc, 1, remove, true, {P(A, 1), P(C, 3)}, 1},
      {"delete the last selects the new last", abc, 2, remove, true, {P(A, 1), P(B, 2)}, 1},
      {"delete the only event", {P(A, 1)}, 0, remove, true, {}, -1},
      {"no selection: up does nothing", abc, -1, up, false, abc, -1},
      {"no selection: bottom does nothing", abc, -1, bottom, false, abc, -1},
      {"no selection: delete does nothing", abc, -1, remove, false, abc, -1},
      {"delay 0 stores 1, press kept", abc, -1, delay(1, 0), true, {P(A, 1), P(B, 1), P(C, 3)}, -1},
      {"delay 40000 stores 32767", {R(A, 300)}, -1, delay(0, 40000), true, {R(A, 32767)}, -1},
      {"delay of 256 ms", {R(A, 5)}, -1, delay(0, 256), true, {R(A, 256)}, -1},
      {"delay past the last row", abc, -1, delay(3, 50), false, abc, -1},
      {"delay of a movement is refused", {MakeMacroEvent(false, 5, MACRO_MAP_MOVE_X_POSITIVE)}, -1, delay(0, 9),
       false, {MakeMacroEvent(false, 5, MACRO_MAP_MOVE_X_POSITIVE)}, -1},
      {"key keeps delay and press bit", {R(A, 300)}, -1, key(0, C), true, {R(C, 300)}, -1},
      {"key 0 is never stored", {R(A, 300)}, -1, key(0, 0), false, {R(A, 300)}, -1},
      {"key of a mouse row is refused", {P(LB, 4)}, -1, key(0, A), false, {P(LB, 4)}, -1},
      {"key on row -1", abc, -1, key(-1, A), false, abc, -1},
      {"insert a key stroke at the end", {P(A, 1)}, -1, insert(KeyStroke(B, 20)), true,
       {P(A, 1), P(B, 20), R(B, 20)}, 2},
      {"insert after the selected row", {P(A, 1), R(A, 2)}, 0, insert(MouseClick(LB, 20)), true,
       {P(A, 1), P(LB, 20), R(LB, 20), R(A, 2)}, 2},
      {"insert a wait", {P(A, 1)}, 0, insert(Wait(1500)), true, {P(A, 1), R(MACRO_MAP_NO_KEY, 1500)}, 1},
      {"insert a movement left and down", {}, -1, insert(MouseMovement(-40, 7)), true,
       {MakeMacroEvent(false, 40, MACRO_MAP_MOVE_X_NEGATIVE), MakeMacroEvent(false, 7, MACRO_MAP_MOVE_Y_POSITIVE)},
       1},
      {"insert a movement of nothing", abc, -1, insert(MouseMovement(0, 0)), false, abc, -1},
      {"a key stroke of a mouse map is nothing", abc, -1, insert(KeyStroke(LB, 20)), false, abc, -1},
  };
  for (const auto& c : cases) {
    CMacroEvents events = Loaded(c.start, c.selected);
    EXPECT_EQ(c.command(events), c.changed) << c.name;
    EXPECT_EQ(Describe(EventsOf(events)), Describe(c.events)) << c.name;
    EXPECT_EQ(events.Selected(), c.selectedAfter) << c.name;
  }
}

TEST(MacroEvents, OneRowPerEventUpToTheFirstEmptyOne) {
  // A release of A after exactly 256 ms has attributeL 0; it is a row like any
  // other, and what follows the empty event is dropped.
  CMacroEvents events = Loaded({P(A, 1), R(A, 256), {0, 9, 0}, {0, 0, 0}, P(B, 3)}, -1);
  EXPECT_EQ(Describe(EventsOf(events)), Describe({P(A, 1), R(A, 256), {0, 9, 0}}));
  tagMACRO_DATA saved{};
  saved.events[4] = P(C, 1);
  // CopyTo clears the slots past its rows, so the stale P(C, 1) put in slot 4 is overwritten.
  events.CopyTo(saved.events);
  EXPECT_EQ(saved.events[4], tagMACRO_EVENT{}) << "the dropped event is not written back";
}

// One place short of full, a two-event stroke is refused whole, with neither half stored; the
// single append then fills the last place, and after that nothing fits. Clear drops the rows and
// the selection, and CopyTo then writes an empty first slot.
TEST(MacroEvents, FullBufferTakesNothingMoreAndClearEmptiesIt) {
  CMacroEvents events;
  for (int i = 0; i < MACRO_EVENT_COUNT - 1; ++i) ASSERT_TRUE(events.Append(P(A, i + 1)));
  EXPECT_FALSE(events.Insert(KeyStroke(B, 20).View())) << "two events do not fit in one place";
  EXPECT_EQ(events.Count(), MACRO_EVENT_COUNT - 1);
  EXPECT_TRUE(events.Append(R(A, 5)));
  EXPECT_FALSE(events.Append(R(A, 6)));
  EXPECT_FALSE(events.Insert(Wait(5).View()));
  EXPECT_FALSE(CMacroEvents().Append(tagMACRO_EVENT{})) << "an end of macro is not an event";
  events.Select(3);
  events.Clear();
  EXPECT_EQ(events.Count(), 0);
  EXPECT_EQ(events.Selected(), -1);
  tagMACRO_DATA saved{};
  saved.events[0] = P(C, 1);
  events.CopyTo(saved.events);
  EXPECT_EQ(saved.events[0], tagMACRO_EVENT{});
}

}  // namespace
