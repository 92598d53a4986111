// The recorder: which hook reports become events, with which delays and press
// bits, and how recording starts, stops and warns at the limit.

#include "settings/core/macro_recorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/core/tests/macro_fixture.h"

namespace {

// Usage codes the recorded keys should become; Enter's is 0x28.
constexpr uint8_t A = 0x04, B = 0x05, ENTER = 0x28, LB = MACRO_MAP_LEFT_BUTTON, RB = MACRO_MAP_RIGHT_BUTTON,
                  MB = MACRO_MAP_MIDDLE_BUTTON;
// Virtual key codes the hook reports for A, B and Enter.
constexpr uint32_t VK_A = 65, VK_B = 66, VK_RETURN = 13;

// One hook report at a time on the counter; the cursor for mouse messages;
// the moment of its input when the hook reports it.
struct Report {
  // Counter value at which the report arrives; Play sets the clock to it before handing the report
  // over.
  uint32_t at;
  uint32_t virtualKey;
  // 0x80 marks a release, which Up adds; a 1 on Enter gives keypad Enter.
  uint32_t flags;
  MacroPoint cursor = {};
  // When set, the delay is measured from this value instead of from the arrival.
  std::optional<uint32_t> moment = {};
};
Report Down(uint32_t at, uint32_t vk, uint32_t flags = 0) { return {at, vk, flags}; }
Report Up(uint32_t at, uint32_t vk, uint32_t flags = 0) { return {at, vk, flags | 0x80}; }
// The message goes where a virtual key would, with no flags; per the tables below, 513 and 514
// give the left button's press and release, 516 and 517 the right's, and 519 and 520 the middle's.
Report Mouse(uint32_t at, uint32_t message, MacroPoint cursor = {500, 500}) { return {at, message, 0, cursor}; }
Report At(uint32_t moment, Report report) {
  report.moment = moment;
  return report;
}

// One recording on an empty macro: its reports and the events they give.
struct RecordingCase {
  const char* name;
  bool fixedDelay;
  std::vector<Report> reports;
  std::vector<tagMACRO_EVENT> events;
};

class MacroRecorderTest : public ::testing::Test {
 protected:
  // Every test shares this exclusion rectangle; per the cases, a click at x 50 inside it is
  // dropped while clicks at x 90 and x 9 are recorded.
  MacroRecorderTest() { recorder_.SetExclusionArea({10, 10, 90, 40}); }
  void Play(const std::vector<Report>& reports) {
    for (const Report& r : reports) {
      clock_.now = r.at;
      recorder_.HookInput(r.virtualKey, r.flags, r.cursor, r.moment);
    }
  }
  // `reports` recorded on an empty macro; the events, described.
  std::string Record(bool fixedDelay, const std::vector<Report>& reports) {
    // Clearing first gives each case an empty macro; the two RecordButton calls turn recording on
    // and then off, passing false as every test with a name does.
    events_.Clear();
    recorder_.SetFixedDelay(fixedDelay);
    recorder_.RecordButton(false);
    Play(reports);
    recorder_.RecordButton(false);
    return Describe(EventsOf(events_));
  }

  MacroKeyNames keys_;
  CFakeMillisecondCounter clock_;
  CRecordingLog log_;
  CMacroEvents events_;
  CMacroRecorder recorder_{events_, keys_.names, clock_, log_};
};

// The first event of a recording gets 1 ms; each later delay is the time since the last recorded
// event, so dropped repeats do not move it: 350 minus 100 gives 250, not 190. Delays cap at 32767,
// a zero gap becomes 1, and across the counter's wrap 0xFFFFFFF0 to 0x10 gives 32. Fixed delay
// writes 20 for every event.
TEST_F(MacroRecorderTest, ReportsBecomeEventsWithTheirDelays) {
  const RecordingCase cases[] = {
      {"a held key: one press, its repeats dropped, the release",
       false,
       {Down(100, VK_A), Down(130, VK_A), Down(160, VK_A), Up(350, VK_A)},
       {P(A, 1), R(A, 250)}},
      {"a held key stays held while another key comes between its repeats",
       false,
       {Down(100, VK_A), Down(110, VK_B), Down(140, VK_A), Up(150, VK_B), Up(200, VK_A)},
       {P(A, 1), P(B, 10), R(B, 40), R(A, 50)}},
      {"overlapping keys keep their order",
       false,
       {Down(0x100, VK_A), Down(0x110, VK_B), Up(0x120, VK_A), Up(0x130, VK_B)},
       {P(A, 1), P(B, 16), R(A, 16), R(B, 16)}},
      {"a key pressed again after its release is recorded",
       false,
       {Down(10, VK_A), Up(20, VK_A), Down(30, VK_A), Up(40, VK_A)},
       {P(A, 1), R(A, 10), P(A, 10), R(A, 10)}},
      {"a pause of 40 seconds is 32767", false, {Down(5, VK_A), Up(40005, VK_A)}, {P(A, 1), R(A, 32767)}},
      {"two reports in the same millisecond are 1 apart",
       false,
       {Down(5, VK_A), Up(5, VK_A)},
       {P(A, 1), R(A, 1)}},
      {"across the counter's wrap",
       false,
       {Down(0xFFFFFFF0u, VK_A), Up(0x10, VK_A)},
       {P(A, 1), R(A, 32)}},
      {"fixed delay: every event 20 ms",
       true,
       {Down(100, VK_A), Up(5000, VK_A), Down(5001, VK_B)},
       {P(A, 20), R(A, 20), P(B, 20)}},
      {"Enter and keypad Enter differ",
       false,
       {Down(1, VK_RETURN), Up(2, VK_RETURN), Down(3, VK_RETURN, 1), Up(4, VK_RETURN, 1)},
       {P(ENTER, 1), R(ENTER, 1), P(USAGE_KEYPAD_ENTER, 1), R(USAGE_KEYPAD_ENTER, 1)}},
      {"held main Enter does not hide keypad Enter",
       false,
       {Down(1, VK_RETURN), Down(2, VK_RETURN, 1)},
       {P(ENTER, 1), P(USAGE_KEYPAD_ENTER, 1)}},
      {"mouse buttons",
       false,
       {Mouse(10, 513), Mouse(60, 514), Mouse(70, 516), Mouse(80, 517), Mouse(90, 519), Mouse(100, 520)},
       {P(LB, 1), R(LB, 50), P(RB, 10), R(RB, 10), P(MB, 10), R(MB, 10)}},
      {"a click inside the record button is not recorded",
       false,
       {Down(10, VK_A), Mouse(20, 513, {50, 20}), Mouse(30, 514, {50, 20}), Up(40, VK_A)},
       {P(A, 1), R(A, 30)}},
      {"a click just outside it is",
       false,
       {Mouse(20, 513, {90, 20}), Mouse(30, 514, {9, 20})},
       {P(LB, 1), R(LB, 10)}},
      {"keys without a usage code and unknown flags are not recorded",
       false,
       {Down(10, 0x07), Down(20, VK_A, 0x20), Down(30, VK_B, 0x10), Down(40, VK_A)},
       {P(A, 1)}},
  };
  for (const RecordingCase& c : cases) EXPECT_EQ(Record(c.fixedDelay, c.reports), Describe(c.events)) << c.name;
}

// The optional moment replaces the arrival time: 180 minus 100 gives 80 although both reports
// arrived at 500. A report without one is timed on arrival, 620 minus the previous moment of 100
// giving 520, so both share one scale.
TEST_F(MacroRecorderTest, DelaysAreMeasuredBetweenTheMomentsTheHookReports) {
  const RecordingCase cases[] = {
      {"reports handled late keep their inputs' spacing",
       false,
       {At(100, Down(500, VK_A)), At(180, Up(500, VK_A)), At(430, Down(540, VK_B))},
       {P(A, 1), R(A, 80), P(B, 250)}},
      {"a report without a moment is timed on arrival",
       false,
       {At(100, Down(500, VK_A)), Up(620, VK_A)},
       {P(A, 1), R(A, 520)}},
      {"moments across the counter's wrap",
       false,
       {At(0xFFFFFFF0u, Down(5, VK_A)), At(0x10, Up(20, VK_A))},
       {P(A, 1), R(A, 32)}},
      {"clicks too", false, {At(10, Mouse(90, 513)), At(45, Mouse(90, 514))}, {P(LB, 1), R(LB, 35)}},
      {"fixed delay stays 20 ms", true, {At(100, Down(500, VK_A)), At(900, Up(500, VK_A))}, {P(A, 20), R(A, 20)}},
  };
  for (const RecordingCase& c : cases) EXPECT_EQ(Record(c.fixedDelay, c.reports), Describe(c.events)) << c.name;
}

// Recording again appends after the existing events, whatever row is selected, and its first event
// again gets 1 ms; reports between recordings are ignored.
TEST_F(MacroRecorderTest, EachRecordingAppendsAndStartsWithOneMillisecond) {
  events_.Append(P(B, 700));
  events_.Select(0);
  recorder_.RecordButton(false);
  Play({Down(100, VK_A), Up(180, VK_A)});
  recorder_.RecordButton(false);
  Play({Down(300, VK_A)});  // not recording
  recorder_.RecordButton(false);
  Play({Down(900, VK_A), Up(950, VK_A)});
  EXPECT_EQ(Describe(EventsOf(events_)), Describe({P(B, 700), P(A, 1), R(A, 80), P(A, 1), R(A, 50)}));
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"on", "off", "on"}));
}

// Passing true, as with an empty name, leaves the recorder off, records nothing and tells the
// listener nothing.
TEST_F(MacroRecorderTest, WithoutANameTheRecordButtonDoesNothing) {
  recorder_.RecordButton(true);
  EXPECT_FALSE(recorder_.Recording());
  Play({Down(1, VK_A)});
  EXPECT_EQ(events_.Count(), 0);
  EXPECT_TRUE(log_.calls.empty());
}

// With one place left, the press of A fills it; the release finds no room, so recording stops, the
// listener hears "off" then "limit", and the later press is ignored.
TEST_F(MacroRecorderTest, TheEventAfterTheLastPlaceStopsRecordingWithOneWarning) {
  for (int i = 0; i < MACRO_EVENT_COUNT - 1; ++i) events_.Append(P(B, 3));
  recorder_.RecordButton(false);
  Play({Down(10, VK_A), Up(20, VK_A), Down(30, VK_A)});
  EXPECT_FALSE(recorder_.Recording());
  EXPECT_EQ(events_.Count(), MACRO_EVENT_COUNT);
  EXPECT_EQ(Describe({events_.At(MACRO_EVENT_COUNT - 1)}), Describe({P(A, 1)}));
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"on", "off", "limit"}));

  // A new recording on the full macro warns again, once.
  recorder_.RecordButton(false);
  // The first report already finds no room, so this recording stops at once with one more "off"
  // and "limit".
  Play({Up(40, VK_A), Down(50, VK_B)});
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"on", "off", "limit", "on", "off", "limit"}));
  EXPECT_EQ(events_.Count(), MACRO_EVENT_COUNT);
}

// Stop while idle logs nothing; while recording it logs "off", and later reports are dropped.
TEST_F(MacroRecorderTest, StopEndsRecordingOnlyWhenRecording) {
  recorder_.Stop();
  EXPECT_TRUE(log_.calls.empty());
  recorder_.RecordButton(false);
  recorder_.Stop();
  Play({Down(1, VK_A)});
  EXPECT_EQ(events_.Count(), 0);
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"on", "off"}));
}

}  // namespace
