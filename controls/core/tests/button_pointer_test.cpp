#include "controls/core/button_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex::controls {
namespace {

// One event with the facts the platform gives at that moment, the actions
// expected back and the state after it.
struct Step {
  PointerEvent event;
  PointerFacts facts;
  PointerActions actions;
  bool hover;
  bool tipMayShow;
};

// Facts: the pointer over the button or not; the left button held; the
// button holding the capture; whether a hover may start.
constexpr PointerFacts kInside{.over = true};
constexpr PointerFacts kInsideCaptured{.over = true, .captured = true};
constexpr PointerFacts kOutside{};
constexpr PointerFacts kOutsideCaptured{.captured = true};
constexpr PointerFacts kOutsideHeldCaptured{.leftDown = true, .captured = true};
constexpr PointerFacts kInsideHeld{.over = true, .leftDown = true};
constexpr PointerFacts kInsideInactive{.over = true, .canHover = false};

// Actions.
constexpr PointerActions kNothing{};
constexpr PointerActions kStartHover{.takeCapture = true, .repaint = true};
constexpr PointerActions kEndHover{.repaint = true};
constexpr PointerActions kEndHoverAndRelease{.releaseCapture = true, .repaint = true};
constexpr PointerActions kRelease{.releaseCapture = true};
constexpr PointerActions kHoldBackTip{.hideToolTip = true, .toolTipChanged = true};
constexpr PointerActions kHideTip{.hideToolTip = true};
constexpr PointerActions kEndHoverTipBack{.repaint = true, .toolTipChanged = true};
constexpr PointerActions kEndHoverReleaseTipBack{.releaseCapture = true, .repaint = true, .toolTipChanged = true};
constexpr PointerActions kTipBack{.toolTipChanged = true};

using E = PointerEvent;

struct Sequence {
  std::string name;
  std::vector<Step> steps;
  bool toolTipEnabled = true;
};

std::string Describe(const PointerActions& a) {
  std::string text;
  if (a.takeCapture) text += "take-capture ";
  if (a.releaseCapture) text += "release-capture ";
  if (a.repaint) text += "repaint ";
  if (a.hideToolTip) text += "hide-tip ";
  if (a.toolTipChanged) text += "tip-changed ";
  return text.empty() ? "nothing" : text;
}

TEST(ButtonPointer, EventSequences) {
  const Sequence sequences[] = {
      {"enter, move inside, leave by a move",
       {{E::Move, kInside, kStartHover, true, true},
        {E::Move, kInsideCaptured, kNothing, true, true},
        {E::Move, kOutsideCaptured, kEndHoverAndRelease, false, true}}},
      {"no hover while the process has no active window",
       {{E::Move, kInsideInactive, kNothing, false, true}}},
      // A move the platform made up when a menu closed arrives after the
      // pointer went elsewhere: no hover, no capture.
      {"a late move while the pointer is elsewhere starts nothing",
       {{E::Move, kOutside, kNothing, false, true},
        {E::Move, kOutside, kNothing, false, true}}},
      // A menu or dialog took the capture while the pointer stayed on the
      // button: the hover stays, and the leave notice ends it.
      {"capture lost over the button, then the leave notice",
       {{E::Move, kInside, kStartHover, true, true},
        {E::CaptureLost, kInside, kNothing, true, true},
        {E::LeaveNotice, kOutside, kEndHover, false, true}}},
      {"capture lost with the pointer gone ends the hover at once",
       {{E::Move, kInside, kStartHover, true, true},
        {E::CaptureLost, kOutside, kEndHover, false, true},
        {E::LeaveNotice, kOutside, kNothing, false, true}}},
      {"the capture taken again after a lost one",
       {{E::Move, kInside, kStartHover, true, true},
        {E::CaptureLost, kInside, kNothing, true, true},
        {E::Move, kInside, kStartHover, true, true},
        {E::Move, kOutsideCaptured, kEndHoverAndRelease, false, true}}},
      {"a leave notice while the pointer is still over the button changes nothing",
       {{E::Move, kInside, kStartHover, true, true},
        {E::LeaveNotice, kInsideCaptured, kNothing, true, true}}},
      {"the leave notice releases the button's capture it hovered with",
       {{E::Move, kInside, kStartHover, true, true},
        {E::LeaveNotice, kOutsideCaptured, kEndHoverAndRelease, false, true}}},
      // The platform captures for a press; without a hover the notice leaves
      // that capture alone.
      {"the leave notice keeps a capture it did not hover with",
       {{E::LeaveNotice, kOutsideCaptured, kNothing, false, true}}},
      {"dragging off a held button ends the hover and keeps the capture",
       {{E::Move, kInside, kStartHover, true, true},
        {E::Press, kInsideCaptured, kHoldBackTip, true, false},
        {E::Move, kOutsideHeldCaptured, kEndHoverTipBack, false, true},
        {E::LeaveNotice, kOutsideHeldCaptured, kNothing, false, true}}},
      {"a press that began elsewhere does not light the button",
       {{E::Move, kInsideHeld, kNothing, false, true}}},
      {"a move outside releases a capture even without a hover",
       {{E::Move, kOutsideCaptured, kRelease, false, true}}},
      // A click answers the tip: hidden while the pointer rests or moves on
      // the button, back once it has left and come again.
      {"a click hides the tool tip until the pointer leaves",
       {{E::Move, kInside, kStartHover, true, true},
        {E::Press, kInsideCaptured, kHoldBackTip, true, false},
        {E::CaptureLost, kInside, kNothing, true, false},  // the release ends the press's capture
        {E::Move, kInside, kStartHover, true, false},
        {E::Move, kInsideCaptured, kNothing, true, false},
        {E::Move, kOutsideCaptured, kEndHoverReleaseTipBack, false, true},
        {E::Move, kInside, kStartHover, true, true}}},
      // The click opens a menu below the pointer: the menu takes the capture
      // and the pointer moves onto it. When the menu closes, the move the
      // platform makes up lights nothing.
      {"a click that opens a menu",
       {{E::Move, kInside, kStartHover, true, true},
        {E::Press, kInsideCaptured, kHoldBackTip, true, false},
        {E::CaptureLost, kInside, kNothing, true, false},
        {E::CaptureLost, kOutside, kEndHoverTipBack, false, true},
        {E::Move, kOutside, kNothing, false, true}}},
      {"a menu that opens over the resting pointer ends the hover by the leave notice",
       {{E::Move, kInside, kStartHover, true, true},
        {E::Press, kInsideCaptured, kHoldBackTip, true, false},
        {E::CaptureLost, kInside, kNothing, true, false},
        {E::LeaveNotice, kOutside, kEndHoverTipBack, false, true}}},
      {"a second press keeps the tip hidden and only pops it",
       {{E::Press, kInsideCaptured, kHoldBackTip, false, false},
        {E::Press, kInsideCaptured, kHideTip, false, false},
        {E::LeaveNotice, kOutside, kTipBack, false, true}}},
      {"a disabled tip never shows, pressed or not",
       {{E::Move, kInside, kStartHover, true, false},
        {E::Press, kInsideCaptured, kHoldBackTip, true, false},
        {E::Move, kOutsideCaptured, kEndHoverReleaseTipBack, false, false}},
       false},
      {"losing the focus ends the hover",
       {{E::Move, kInside, kStartHover, true, true},
        {E::FocusLost, kInsideCaptured, kEndHover, false, true},
        {E::FocusLost, kInside, kNothing, false, true}}},
  };
  for (const Sequence& sequence : sequences) {
    ButtonPointer pointer;
    pointer.EnableToolTip(sequence.toolTipEnabled);
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& step = sequence.steps[i];
      SCOPED_TRACE(sequence.name + ", step " + std::to_string(i + 1));
      const PointerActions actions = pointer.On(step.event, step.facts);
      EXPECT_EQ(actions, step.actions) << "got " << Describe(actions) << ", expected " << Describe(step.actions);
      EXPECT_EQ(pointer.Hover(), step.hover);
      EXPECT_EQ(pointer.ToolTipMayShow(), step.tipMayShow);
    }
  }
}

}  // namespace
}  // namespace korvex::controls
