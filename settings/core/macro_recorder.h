#pragma once
// CMacroRecorder: turns the keys and mouse buttons the input hook reports into
// macro events while recording. Each press or release becomes one event at
// the end of the macro, with the time since the previous event as its delay
// (the first event of a recording 1 ms, at most 32767 ms), or 20 ms in
// fixed-delay mode. Auto-repeat of a held key is dropped. Recording stops by
// itself, with one warning, when input arrives and the macro is full.
//
// The editor window forwards the record button and the hook's messages here;
// the listener disables its controls and tells the page while recording.

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "settings/core/key_names.h"
#include "settings/core/macro_events.h"

// The platform's millisecond counter (32 bits, wrapping).
class IMillisecondCounter {
 public:
  virtual ~IMillisecondCounter() = default;
  virtual uint32_t NowMs() = 0;
};

class IRecordingListener {
 public:
  virtual ~IRecordingListener() = default;
  // Recording began (true) or ended (false): the window changes the record
  // button's caption and state, disables or enables its other controls and
  // posts WM_RECORDING_STATE to the page.
  virtual void RecordingChanged(bool recording) = 0;
  // Input arrived with the macro full: recording has just stopped; the
  // window shows the MAXWARN warning. Called once per recording.
  virtual void EventLimitReached() = 0;
};

// A point or rectangle in the editor dialog's client coordinates.
struct MacroPoint {
  int x = 0, y = 0;
};
struct MacroRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(MacroPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// Mouse messages the hook reports in place of a virtual key.
constexpr uint32_t HOOK_LEFT_DOWN = 513, HOOK_LEFT_UP = 514, HOOK_RIGHT_DOWN = 516, HOOK_RIGHT_UP = 517,
                   HOOK_MIDDLE_DOWN = 519, HOOK_MIDDLE_UP = 520;
// Flag bits of the hook's reports.
constexpr uint32_t HOOK_FLAG_EXTENDED_KEY = 0x01, HOOK_FLAG_KEY_RELEASE = 0x80;
// The usage code of Enter on the keypad.
constexpr uint8_t USAGE_KEYPAD_ENTER = 0x58;

class CMacroRecorder {
 public:
  // All four outlive the recorder.
  CMacroRecorder(CMacroEvents& events, CKeyNames& names, IMillisecondCounter& clock, IRecordingListener& listener);

  // The record button: stops a recording, or starts one unless the macro has
  // no name. Every press forgets the time of the last event.
  void RecordButton(bool nameEmpty);
  // Stops a recording (before the macro list, New, Delete, a page change or
  // closing the dialog); nothing when not recording.
  void Stop();
  bool Recording() const { return recording_; }

  // Store the fixed delay instead of the measured one.
  void SetFixedDelay(bool fixed) { fixedDelay_ = fixed; }
  bool FixedDelay() const { return fixedDelay_; }
  // Mouse buttons pressed or released with the cursor inside this area (the
  // record button) are not recorded, so the click on Stop stays out.
  void SetExclusionArea(const MacroRect& area) { exclusion_ = area; }

  // One report of the hook: a virtual key or mouse message and its flags;
  // `cursor` is where the mouse pointer is (needed for mouse messages).
  // `eventTime` is the input's own time stamp on the millisecond counter,
  // when the hook reports it: delays are then measured between the events
  // themselves, not between the moments their reports were handled (a
  // report that waits in the queue behind a repaint would otherwise lengthen
  // its delay and shorten the next). Without it the counter is read now.
  // True when an event was stored.
  bool HookInput(uint32_t virtualKey, uint32_t flags, MacroPoint cursor = {},
                 std::optional<uint32_t> eventTime = std::nullopt);

 private:
  // The map and press state of a report, or nothing when it is not recorded.
  std::optional<std::pair<uint8_t, bool>> Translate(uint32_t virtualKey, uint32_t flags, MacroPoint cursor);
  int NextDelay(uint32_t now);

  CMacroEvents& events_;
  CKeyNames& names_;
  IMillisecondCounter& clock_;
  IRecordingListener& listener_;
  bool recording_ = false;
  bool fixedDelay_ = false;
  MacroRect exclusion_;
  std::optional<uint32_t> lastEventTime_;
  // Maps pressed and not yet released during this recording.
  std::set<uint8_t> held_;
};
