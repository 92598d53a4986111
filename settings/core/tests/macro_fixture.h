#pragma once
// Doubles for the macro tests: a millisecond counter the test sets, a
// listener that logs what the recorder tells the window, key names over the
// fake (German) layout, and events written compactly.

#include <cstdint>
#include <string>
#include <vector>

#include "settings/core/macro_events.h"
#include "settings/core/macro_recorder.h"
#include "settings/core/tests/fake_keyboard_layout.h"
#include "tests/support/temp_folder.h"

class CFakeMillisecondCounter final : public IMillisecondCounter {
 public:
  uint32_t NowMs() override { return now; }
  uint32_t now = 1000;
};

// "on", "off" for RecordingChanged, "limit" for EventLimitReached.
class CRecordingLog final : public IRecordingListener {
 public:
  void RecordingChanged(bool recording) override { calls.push_back(recording ? "on" : "off"); }
  void EventLimitReached() override { calls.push_back("limit"); }
  std::vector<std::string> calls;
};

// Key names from a small table file and the fake layout.
struct MacroKeyNames {
  MacroKeyNames()
      : names(layout, [this] {
          const auto file = folder / "table.xml";
          CXmlDocument::WriteTextFile(file, u"<?xml version=\"1.0\" encoding=\"utf-16\"?><root><KEYTABLE>"
                                            u"<CODE_0d>Enter</CODE_0d><CODE_10>Shift</CODE_10>"
                                            u"</KEYTABLE></root>");
          return file;
        }()) {}
  korvex::testing::TempFolder folder;
  CFakeKeyboardLayout layout;
  CKeyNames names;
};

// Events in tables: P(usage, delay) a press, R(usage, delay) a release.
inline tagMACRO_EVENT P(uint8_t map, int value) { return MakeMacroEvent(true, value, map); }
inline tagMACRO_EVENT R(uint8_t map, int value) { return MakeMacroEvent(false, value, map); }

inline bool operator==(const tagMACRO_EVENT& a, const tagMACRO_EVENT& b) {
  return a.attributeH == b.attributeH && a.attributeL == b.attributeL && a.map == b.map;
}

// "P04:20 R04:250" for messages.
inline std::string Describe(const std::vector<tagMACRO_EVENT>& events) {
  std::string text;
  char buffer[32];
  for (const tagMACRO_EVENT& e : events) {
    std::snprintf(buffer, sizeof buffer, "%s%s%02X:%d", text.empty() ? "" : " ", IsPress(e) ? "P" : "R", e.map,
                  EventValue(e));
    text += buffer;
  }
  return text;
}

inline std::vector<tagMACRO_EVENT> EventsOf(const CMacroEvents& events) {
  std::vector<tagMACRO_EVENT> list;
  for (int i = 0; i < events.Count(); ++i) list.push_back(events.At(i));
  return list;
}
