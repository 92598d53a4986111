#pragma once
// Hover, pointer capture and tool tip of an image button, as a state
// machine fed with what happens to the pointer. The button window turns its
// messages into these events, asks the platform for the facts each one
// needs, and carries out the actions it gets back; everything it decides is
// here, tested natively with sequences of events.
//
// The rules:
//  - A hover starts only when the pointer is over the button now (a move
//    can arrive late: the platform makes one up for the window under the
//    pointer's old place when a menu above it closes), while the button is
//    not yet holding the capture, the process has an active window and the
//    button has a parent or owner. The button then takes the capture (to see
//    the pointer leave) and asks for the platform's leave notice.
//  - A move while the left button is held and there is no hover does
//    nothing (a press that began elsewhere).
//  - The pointer has left when a move, the loss of the capture or the leave
//    notice finds it no longer over the button: the hover ends. A move then
//    releases the capture unless the left button is held; the leave notice
//    releases it only when it ended a hover (the platform's own capture of
//    a press is left alone).
//  - A press (left or right: the user acted on the button) hides the tool
//    tip until the pointer has left, so the tip cannot cover whatever the
//    click opened (a menu under the button).
//  - Losing the keyboard focus ends the hover.

#include <cstdint>

namespace korvex::controls {

enum class PointerEvent : std::uint8_t {
  Move,         // a mouse move reached the button
  CaptureLost,  // another window took the capture, or it was released
  LeaveNotice,  // the platform says the pointer left the button
  Press,        // a left or right button press on the button
  FocusLost,    // the button lost the keyboard focus
};

// What the platform says at the moment of the event.
struct PointerFacts {
  bool over = false;       // the pointer is over the button now
  bool leftDown = false;   // the left mouse button is held
  bool captured = false;   // the button holds the capture
  bool canHover = true;    // the process has an active window, the button a parent or owner
};

// What the button window does in answer, in this order.
struct PointerActions {
  bool takeCapture = false;     // capture the pointer and ask for the leave notice
  bool releaseCapture = false;  // release the button's own capture
  bool repaint = false;         // the look changed
  bool hideToolTip = false;     // take the shown tip away now
  bool toolTipChanged = false;  // the tip's may-show state changed: apply ToolTipMayShow()
  friend bool operator==(const PointerActions&, const PointerActions&) = default;
};

class ButtonPointer {
 public:
  PointerActions On(PointerEvent event, const PointerFacts& facts);

  bool Hover() const { return hover_; }
  // The owner turns the tool tip on or off (a key's tip is off).
  void EnableToolTip(bool enabled) { toolTipEnabled_ = enabled; }
  // The tip may show: it is enabled, and no press is waiting for the
  // pointer to leave.
  bool ToolTipMayShow() const { return toolTipEnabled_ && !toolTipHeldBack_; }

 private:
  // The pointer is no longer over the button.
  void Left(PointerActions& actions);

  bool hover_ = false;
  bool toolTipEnabled_ = true;
  bool toolTipHeldBack_ = false;
};

}  // namespace korvex::controls
