/*
 * Carries out ButtonPointer's reaction to each pointer event. It updates the hover and tool-tip
 * hold-back flags and returns only the actions the window must take.
 */
#include "controls/core/button_pointer.h"

#include <utility>

namespace korvex::controls {

void ButtonPointer::Left(PointerActions& actions) {
  // std::exchange clears each flag and reports whether it was set, so an action is raised only
  // when something actually changed.
  if (std::exchange(toolTipHeldBack_, false)) actions.toolTipChanged = true;
  if (std::exchange(hover_, false)) actions.repaint = true;
}

PointerActions ButtonPointer::On(PointerEvent event, const PointerFacts& facts) {
  PointerActions actions;
  switch (event) {
    case PointerEvent::Move:
      // A held left button with no hover means the press began elsewhere, so the move must not
      // start a hover.
      if (facts.leftDown && !hover_) break;
      if (!facts.captured && facts.over && facts.canHover) {
        hover_ = true;
        actions.takeCapture = true;
        actions.repaint = true;
      } else if (!facts.over) {
        Left(actions);
        actions.releaseCapture = !facts.leftDown && facts.captured;
      }
      break;
    case PointerEvent::CaptureLost:
      if (!facts.over) Left(actions);
      break;
    case PointerEvent::LeaveNotice:
      if (!facts.over) {
        // The flag is saved before Left clears it, so the capture is released only when this
        // notice ended a hover.
        const bool hovered = hover_;
        Left(actions);
        actions.releaseCapture = hovered && facts.captured && !facts.leftDown;
      }
      break;
    case PointerEvent::Press:
      if (!std::exchange(toolTipHeldBack_, true)) actions.toolTipChanged = true;
      actions.hideToolTip = true;
      break;
    case PointerEvent::FocusLost:
      if (std::exchange(hover_, false)) actions.repaint = true;
      break;
  }
  return actions;
}

}  // namespace korvex::controls
