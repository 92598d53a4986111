#include "settings/core/macro_recorder.h"

#include <algorithm>

CMacroRecorder::CMacroRecorder(CMacroEvents& events, CKeyNames& names, IMillisecondCounter& clock,
                               IRecordingListener& listener)
    : events_(events), names_(names), clock_(clock), listener_(listener) {}

void CMacroRecorder::RecordButton(bool nameEmpty) {
  lastEventTime_.reset();
  if (recording_) {
    Stop();
    return;
  }
  if (nameEmpty) return;
  recording_ = true;
  held_.clear();
  listener_.RecordingChanged(true);
}

void CMacroRecorder::Stop() {
  if (!recording_) return;
  recording_ = false;
  listener_.RecordingChanged(false);
}

std::optional<std::pair<uint8_t, bool>> CMacroRecorder::Translate(uint32_t virtualKey, uint32_t flags,
                                                                   MacroPoint cursor) {
  struct MouseMessage {
    uint32_t message;
    uint8_t map;
    bool press;
  };
  static constexpr MouseMessage kMouse[] = {
      {HOOK_LEFT_DOWN, MACRO_MAP_LEFT_BUTTON, true},    {HOOK_LEFT_UP, MACRO_MAP_LEFT_BUTTON, false},
      {HOOK_RIGHT_DOWN, MACRO_MAP_RIGHT_BUTTON, true},  {HOOK_RIGHT_UP, MACRO_MAP_RIGHT_BUTTON, false},
      {HOOK_MIDDLE_DOWN, MACRO_MAP_MIDDLE_BUTTON, true}, {HOOK_MIDDLE_UP, MACRO_MAP_MIDDLE_BUTTON, false}};
  for (const MouseMessage& mouse : kMouse) {
    if (mouse.message != virtualKey) continue;
    if (exclusion_.Contains(cursor)) return std::nullopt;
    return std::pair{mouse.map, mouse.press};
  }
  // Keys: only the release and extended bits are known; anything else is not
  // a key transition the hook reports.
  if ((flags & ~(HOOK_FLAG_KEY_RELEASE | HOOK_FLAG_EXTENDED_KEY)) != 0) return std::nullopt;
  const bool press = (flags & HOOK_FLAG_KEY_RELEASE) == 0;
  uint8_t map = static_cast<uint8_t>(names_.VirtualKeyToUsage(virtualKey));
  if (virtualKey == 13 && (flags & HOOK_FLAG_EXTENDED_KEY) != 0) map = USAGE_KEYPAD_ENTER;
  // A key without a usage code cannot be played back; it is not stored.
  if (KindOfMap(map) != MacroEventKind::Key) return std::nullopt;
  return std::pair{map, press};
}

int CMacroRecorder::NextDelay(uint32_t now) {
  const uint32_t last = lastEventTime_.value_or(now);
  lastEventTime_ = now;
  if (fixedDelay_) return MACRO_FIXED_DELAY;
  // The first event of a recording measures 0 and is stored as 1. Unsigned
  // subtraction keeps the gap right across the counter's wrap.
  return static_cast<int>(std::clamp<uint32_t>(now - last, 1, MACRO_MAX_VALUE));
}

bool CMacroRecorder::HookInput(uint32_t virtualKey, uint32_t flags, MacroPoint cursor,
                               std::optional<uint32_t> eventTime) {
  if (!recording_) return false;
  const auto translated = Translate(virtualKey, flags, cursor);
  if (!translated) return false;
  const auto [map, press] = *translated;
  if (events_.Room() == 0) {
    // Stopping here is what makes the warning come once per recording.
    Stop();
    listener_.EventLimitReached();
    return false;
  }
  // Auto-repeat of a held key, and a key still held while others come.
  if (press && held_.count(map)) return false;
  events_.Append(MakeMacroEvent(press, NextDelay(eventTime ? *eventTime : clock_.NowMs()), map));
  if (press) {
    held_.insert(map);
  } else {
    held_.erase(map);
  }
  return true;
}
