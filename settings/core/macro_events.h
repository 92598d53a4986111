#pragma once
// CMacroEvents: the events of the macro being edited and the row selected in
// the event list, with every editing command of the macro editor.
//
// One event is three bytes: attributeH bit 7 set for a press; the other 15
// bits (attributeH & 0x7F, attributeL) the delay in milliseconds before the
// event, or the distance of a mouse movement; map the key's usage code, a
// mouse button or a movement direction, 0 for no key (a pure wait). An event
// of three zero bytes ends the macro. The list shows one row per event up to
// that end, so row positions and event positions are the same.

#include <array>
#include <cstdint>
#include <span>

#include "store/records.h"

// Maps that are not keys.
constexpr uint8_t MACRO_MAP_NO_KEY = 0x00;
constexpr uint8_t MACRO_MAP_LEFT_BUTTON = 0xB7;
constexpr uint8_t MACRO_MAP_RIGHT_BUTTON = 0xB8;
constexpr uint8_t MACRO_MAP_MIDDLE_BUTTON = 0xB9;
constexpr uint8_t MACRO_MAP_MOVE_Y_POSITIVE = 0xBC;
constexpr uint8_t MACRO_MAP_MOVE_Y_NEGATIVE = 0xBD;
constexpr uint8_t MACRO_MAP_MOVE_X_NEGATIVE = 0xBE;
constexpr uint8_t MACRO_MAP_MOVE_X_POSITIVE = 0xBF;

// The largest delay or distance an event holds; the smallest delay is 1.
constexpr int MACRO_MAX_VALUE = 32767;
// The delay of recorded and inserted events in fixed-delay mode.
constexpr int MACRO_FIXED_DELAY = 20;

enum class MacroEventKind { Key, MouseButton, Movement, Wait };

MacroEventKind KindOfMap(uint8_t map);
bool IsEndOfMacro(const tagMACRO_EVENT& event);
bool IsPress(const tagMACRO_EVENT& event);
// The 15-bit delay or distance.
int EventValue(const tagMACRO_EVENT& event);
// An event; `value` is limited to 0..32767.
tagMACRO_EVENT MakeMacroEvent(bool press, int value, uint8_t map);

// Sequences the insert controls add: a key stroke or a mouse click (a press
// and a release, each `delay` ms after the event before it), a wait, and a
// mouse movement (an X event when dx is not 0, then a Y event when dy is not
// 0; distances limited to 32767). A delay outside 1..32767 is brought into it.
struct MacroEventSequence {
  std::array<tagMACRO_EVENT, 2> events{};
  int count = 0;
  std::span<const tagMACRO_EVENT> View() const { return {events.data(), static_cast<size_t>(count)}; }
};
MacroEventSequence KeyStroke(uint8_t usage, int delay);
MacroEventSequence MouseClick(uint8_t buttonMap, int delay);
MacroEventSequence Wait(int delay);
MacroEventSequence MouseMovement(int dx, int dy);

class CMacroEvents {
 public:
  // Takes the events up to the first end of macro; everything after it is
  // dropped, so a later save writes zeros there. Clears the selection.
  void Load(const tagMACRO_EVENT (&events)[MACRO_EVENT_COUNT]);
  void CopyTo(tagMACRO_EVENT (&events)[MACRO_EVENT_COUNT]) const;

  int Count() const { return count_; }
  int Room() const { return MACRO_EVENT_COUNT - count_; }
  const tagMACRO_EVENT& At(int row) const { return events_[row]; }
  bool ValidRow(int row) const { return row >= 0 && row < count_; }

  // The selected row, -1 for none. Selecting a row that does not exist
  // selects none.
  int Selected() const { return selected_; }
  void Select(int row);

  // Commands on the selected row; each answers whether it changed anything.
  // Up and top need a row above, down and bottom a row below; the moved event
  // stays selected. Delete selects the row that took its place, or the new
  // last row.
  bool MoveUp();
  bool MoveDown();
  bool MoveTop();
  bool MoveBottom();
  bool DeleteSelected();
  // Removes every event; selects none.
  void Clear();

  // An inline edit of a row: the delay (limited to 1..32767, the press bit
  // kept; refused on movement rows, whose value is a distance) or the key
  // (only on key and wait rows, never usage 0).
  bool SetDelay(int row, int value);
  bool SetKey(int row, uint8_t usage);
  // The distance of a movement row, limited to 1..32767.
  bool SetDistance(int row, int value);

  // Inserts the events after the selected row, or at the end when none is
  // selected, and selects the last of them. Nothing is inserted when they do
  // not all fit; an end-of-macro event is refused.
  bool Insert(std::span<const tagMACRO_EVENT> events);
  // Stores one event at the end (the recorder); false when full.
  bool Append(const tagMACRO_EVENT& event);

 private:
  bool SetValue(int row, int value);
  // Moves the event at `from` to `to`, shifting the ones between.
  void Move(int from, int to);

  std::array<tagMACRO_EVENT, MACRO_EVENT_COUNT> events_{};
  int count_ = 0;
  int selected_ = -1;
};
