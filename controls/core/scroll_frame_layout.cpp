/*
 * Places the clipping window and the skinned bar inside a scroll frame, and decides when the
 * skinned bar copies the window's scroll state and when it is enabled.
 */
#include "controls/core/scroll_frame_layout.h"

#include <algorithm>

namespace korvex::controls {

ScrollFrameLayout LayoutScrollFrame(int width, int height, int barWidth, bool hasVerticalBar, bool leftScrollBar) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Clamping to the width keeps the bar inside the frame and the clip rectangle from inverting.
  barWidth = std::clamp(barWidth, 0, width);
  ScrollFrameLayout layout;
  layout.clip = {0, 0, width, height};
  if (!hasVerticalBar) return layout;
  layout.barVisible = true;
  if (leftScrollBar) {
    layout.bar = {0, 0, barWidth, height};
    layout.clip.left = barWidth;
    // The window's own bar at its left edge lies left of the clipping window.
    layout.targetLeft = -barWidth;
  } else {
    layout.bar = {width - barWidth, 0, width, height};
    layout.clip.right = width - barWidth;
  }
  return layout;
}

// Example: a system bar 17 wide and a skinned bar 12 wide give 5; a skinned bar wider than the
// system one gives 0.
int ClientWidening(int systemBarWidth, int barWidth) { return std::max(systemBarWidth - barWidth, 0); }

bool ScrollStateDiffers(const ScrollState& window, const ScrollState& bar) {
  return window.minimum != bar.minimum || window.maximum != bar.maximum || window.page != bar.page ||
         window.position != bar.position;
}

bool ScrollBarEnabled(const ScrollState& state) { return state.maximum >= state.page; }

}  // namespace korvex::controls
