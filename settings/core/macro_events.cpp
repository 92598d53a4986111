/*
 * Encodes and decodes the three-byte macro events, builds the short sequences the insert controls
 * add, and implements CMacroEvents as a fixed array whose first count_ entries are the macro and
 * whose remaining entries stay zeroed. Load copies a stored macro in up to its end marker. The
 * editing commands rearrange or rewrite entries while keeping count_ and the selected row
 * consistent. CopyTo writes the whole array back, so unused slots are saved as end-of-macro
 * events.
 */
#include "settings/core/macro_events.h"

#include <algorithm>
#include <cstdlib>

// Classified by range: 0 is a wait, 0xB7..0xB9 are buttons, 0xBC..0xBF are movements, and any
// other map, 0xBA and 0xBB included, counts as a key.
MacroEventKind KindOfMap(uint8_t map) {
  if (map == MACRO_MAP_NO_KEY) return MacroEventKind::Wait;
  if (map >= MACRO_MAP_LEFT_BUTTON && map <= MACRO_MAP_MIDDLE_BUTTON) return MacroEventKind::MouseButton;
  if (map >= MACRO_MAP_MOVE_Y_POSITIVE && map <= MACRO_MAP_MOVE_X_POSITIVE) return MacroEventKind::Movement;
  return MacroEventKind::Key;
}

// A release wait with value 0 has these same three bytes, so the builders below keep delays and
// distances at 1 or more.
bool IsEndOfMacro(const tagMACRO_EVENT& event) {
  return event.attributeH == 0 && event.attributeL == 0 && event.map == 0;
}

bool IsPress(const tagMACRO_EVENT& event) { return (event.attributeH & 0x80) != 0; }

// For example, attributeH 0x81 and attributeL 0x2C give 1 * 256 + 44 = 300; the press bit is
// dropped.
int EventValue(const tagMACRO_EVENT& event) { return (event.attributeH & 0x7F) * 256 + event.attributeL; }

tagMACRO_EVENT MakeMacroEvent(bool press, int value, uint8_t map) {
  // The clamp keeps value >> 8 at most 0x7F, so the value never reaches the press bit; a press of
  // 300 becomes 0x81, 0x2C.
  value = std::clamp(value, 0, MACRO_MAX_VALUE);
  return {static_cast<uint8_t>((press ? 0x80 : 0) | (value >> 8)), static_cast<uint8_t>(value & 0xFF), map};
}

namespace {

// A delay of 0 or less becomes 1, which keeps a wait from matching an end marker.
int LimitDelay(int delay) { return std::clamp(delay, 1, MACRO_MAX_VALUE); }

// Both events get the same delay, so the release comes that many milliseconds after the press.
MacroEventSequence PressAndRelease(uint8_t map, int delay) {
  MacroEventSequence sequence;
  sequence.events = {MakeMacroEvent(true, LimitDelay(delay), map), MakeMacroEvent(false, LimitDelay(delay), map)};
  sequence.count = 2;
  return sequence;
}

}  // namespace

MacroEventSequence KeyStroke(uint8_t usage, int delay) {
  // A map that is not a key gives an empty sequence, whose empty View Insert refuses.
  if (KindOfMap(usage) != MacroEventKind::Key) return {};
  return PressAndRelease(usage, delay);
}

MacroEventSequence MouseClick(uint8_t buttonMap, int delay) {
  if (KindOfMap(buttonMap) != MacroEventKind::MouseButton) return {};
  return PressAndRelease(buttonMap, delay);
}

MacroEventSequence Wait(int delay) {
  MacroEventSequence sequence;
  sequence.events[sequence.count++] = MakeMacroEvent(false, LimitDelay(delay), MACRO_MAP_NO_KEY);
  return sequence;
}

// Movement events are releases that carry a distance. For example, dx -5 with dy 0 gives one event
// with map 0xBE and value 5, and dx 0 with dy 0 gives an empty sequence.
MacroEventSequence MouseMovement(int dx, int dy) {
  MacroEventSequence sequence;
  if (dx != 0) {
    sequence.events[sequence.count++] =
        MakeMacroEvent(false, std::abs(dx), dx > 0 ? MACRO_MAP_MOVE_X_POSITIVE : MACRO_MAP_MOVE_X_NEGATIVE);
  }
  if (dy != 0) {
    sequence.events[sequence.count++] =
        MakeMacroEvent(false, std::abs(dy), dy > 0 ? MACRO_MAP_MOVE_Y_POSITIVE : MACRO_MAP_MOVE_Y_NEGATIVE);
  }
  return sequence;
}

void CMacroEvents::Load(const tagMACRO_EVENT (&events)[MACRO_EVENT_COUNT]) {
  // Zeroing first keeps every slot after the copied events an end marker.
  events_ = {};
  count_ = 0;
  while (count_ < MACRO_EVENT_COUNT && !IsEndOfMacro(events[count_])) {
    events_[count_] = events[count_];
    ++count_;
  }
  selected_ = -1;
}

void CMacroEvents::CopyTo(tagMACRO_EVENT (&events)[MACRO_EVENT_COUNT]) const {
  std::copy(events_.begin(), events_.end(), events);
}

void CMacroEvents::Select(int row) { selected_ = ValidRow(row) ? row : -1; }

// Expects two valid rows and checks neither. From 1 to 3, entries 2..3 move down to 1..2 and the
// moved event lands at 3; from 3 to 1, entries 1..2 move up to 2..3.
void CMacroEvents::Move(int from, int to) {
  const tagMACRO_EVENT moved = events_[from];
  if (from < to) {
    std::copy(events_.begin() + from + 1, events_.begin() + to + 1, events_.begin() + from);
  } else {
    std::copy_backward(events_.begin() + to, events_.begin() + from, events_.begin() + from + 1);
  }
  events_[to] = moved;
  selected_ = to;
}

bool CMacroEvents::MoveUp() {
  if (!ValidRow(selected_) || selected_ == 0) return false;
  Move(selected_, selected_ - 1);
  return true;
}

bool CMacroEvents::MoveDown() {
  if (!ValidRow(selected_) || selected_ == count_ - 1) return false;
  Move(selected_, selected_ + 1);
  return true;
}

bool CMacroEvents::MoveTop() {
  if (!ValidRow(selected_) || selected_ == 0) return false;
  Move(selected_, 0);
  return true;
}

bool CMacroEvents::MoveBottom() {
  if (!ValidRow(selected_) || selected_ == count_ - 1) return false;
  Move(selected_, count_ - 1);
  return true;
}

bool CMacroEvents::DeleteSelected() {
  if (!ValidRow(selected_)) return false;
  // The slot freed at the old end is zeroed so the tail stays end markers. With count 3 and row 2
  // selected, the selection moves to 1; deleting the only row leaves -1.
  std::copy(events_.begin() + selected_ + 1, events_.begin() + count_, events_.begin() + selected_);
  events_[--count_] = {};
  if (selected_ == count_) --selected_;
  return true;
}

void CMacroEvents::Clear() {
  events_ = {};
  count_ = 0;
  selected_ = -1;
}

bool CMacroEvents::SetValue(int row, int value) {
  // Does not check the row; both callers do. The map and press bit are kept.
  const tagMACRO_EVENT& event = events_[row];
  events_[row] = MakeMacroEvent(IsPress(event), std::clamp(value, 1, MACRO_MAX_VALUE), event.map);
  return true;
}

bool CMacroEvents::SetDelay(int row, int value) {
  if (!ValidRow(row) || KindOfMap(events_[row].map) == MacroEventKind::Movement) return false;
  return SetValue(row, value);
}

bool CMacroEvents::SetDistance(int row, int value) {
  if (!ValidRow(row) || KindOfMap(events_[row].map) != MacroEventKind::Movement) return false;
  return SetValue(row, value);
}

bool CMacroEvents::SetKey(int row, uint8_t usage) {
  if (!ValidRow(row) || KindOfMap(usage) != MacroEventKind::Key) return false;
  const MacroEventKind kind = KindOfMap(events_[row].map);
  // A wait row becomes a key event here, keeping its press bit and delay.
  if (kind != MacroEventKind::Key && kind != MacroEventKind::Wait) return false;
  events_[row].map = usage;
  return true;
}

bool CMacroEvents::Insert(std::span<const tagMACRO_EVENT> events) {
  if (events.empty() || static_cast<int>(events.size()) > Room()) return false;
  if (std::any_of(events.begin(), events.end(), IsEndOfMacro)) return false;
  // For example, with count 4, row 1 selected and two events, rows 2..3 move to 4..5, the new
  // events fill 2..3, count becomes 6 and row 3 is selected.
  const int at = ValidRow(selected_) ? selected_ + 1 : count_;
  const int n = static_cast<int>(events.size());
  std::copy_backward(events_.begin() + at, events_.begin() + count_, events_.begin() + count_ + n);
  std::copy(events.begin(), events.end(), events_.begin() + at);
  count_ += n;
  selected_ = at + n - 1;
  return true;
}

// Leaves the selection as it is.
bool CMacroEvents::Append(const tagMACRO_EVENT& event) {
  if (Room() == 0 || IsEndOfMacro(event)) return false;
  events_[count_++] = event;
  return true;
}
