#pragma once
// The skinned scroll frame's arithmetic: where the window it wraps, the
// clipping window that hides the window's own scroll bar, and the skinned
// bar go inside the frame, how far the window's client area is widened over
// its own bar, and when the skinned bar must take the window's scroll state.
//
// The wrapped window fills the frame. Its own vertical bar is narrowed to the
// skinned bar's width and lies under the skinned bar, outside the clipping
// window, so only the skinned bar shows there.

#include "controls/core/scroll_bar_model.h"

namespace korvex::controls {

struct FrameRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const FrameRect&) const = default;
};

struct ScrollFrameLayout {
  FrameRect clip;          // the clipping window, in the frame
  FrameRect bar;           // the skinned vertical bar, in the frame
  bool barVisible = false;
  int targetLeft = 0;      // the wrapped window's x in the clipping window
  bool operator==(const ScrollFrameLayout&) const = default;
};

// The layout in a frame whose client area is `width` x `height`, for bars
// `barWidth` wide; `hasVerticalBar` says whether the wrapped window shows its
// own vertical bar now, `leftScrollBar` whether it keeps it on the left.
ScrollFrameLayout LayoutScrollFrame(int width, int height, int barWidth, bool hasVerticalBar, bool leftScrollBar);

// How many pixels the wrapped window's client area grows over its own
// vertical bar (`systemBarWidth` wide) so that only `barWidth` remain for it.
int ClientWidening(int systemBarWidth, int barWidth);

// Whether the skinned bar must take the window's state: range, page or
// position differ (a dragged thumb's track position does not count).
bool ScrollStateDiffers(const ScrollState& window, const ScrollState& bar);
// The skinned bar is enabled while the range reaches a page.
bool ScrollBarEnabled(const ScrollState& state);

}  // namespace korvex::controls
