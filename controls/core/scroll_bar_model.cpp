/*
 * Turns a scroll state into pixel spans along the bar and back. LayoutScrollBar derives the arrow,
 * track, thumb length and thumb top from ScrollState::TopPosition. PartSpan and PartAt read those
 * spans for hit testing. DraggedPosition maps a thumb drag back to a position through the same
 * travel and free length. RequestOfPart and RepeatDone serve a held press.
 */
#include "controls/core/scroll_bar_model.h"

#include <algorithm>
#include <cstdint>

namespace korvex::controls {

int ScrollState::TopPosition() const {
  // Example: minimum 0, maximum 99 and page 10 give 90; a page of 200 gives -100, which is raised
  // to the minimum 0.
  const std::int64_t top = std::int64_t{maximum} - page + 1;
  return static_cast<int>(std::max<std::int64_t>(top, minimum));
}

ScrollBarLayout LayoutScrollBar(int length, int cellLength, const ScrollState& state) {
  ScrollBarLayout layout;
  layout.length = std::max(length, 0);
  layout.arrow = std::max(cellLength, 0);
  layout.track = std::max(layout.length - 2 * layout.arrow, 0);
  // Arrows that do not fit share the bar.
  if (layout.track == 0) layout.arrow = layout.length / 2;
  // Zero when the page covers the range, which leaves the thumb centred and unmovable below.
  layout.travel = std::int64_t{state.TopPosition()} - state.minimum;

  // The count of positions, in 64 bits: a range from INT_MIN to INT_MAX must
  // not wrap. An empty or reversed range, or one a page covers, has no thumb.
  const std::int64_t count = std::int64_t{state.maximum} - state.minimum + 1;
  if (layout.track >= kMinThumbLength && layout.travel > 0 && count > 0) {
    // Example: page 10, track 200 and count 100 give 20 pixels; a page of 1 gives 2, raised to
    // kMinThumbLength 12.
    const std::int64_t share = std::int64_t{std::max(state.page, 0)} * layout.track / count;
    layout.thumbLength = static_cast<int>(std::clamp<std::int64_t>(share, kMinThumbLength, layout.track));
  }

  const int free = layout.track - layout.thumbLength;
  if (layout.travel == 0) {
    // With no thumb, thumbLength is 0, so free is the whole track and the split point between the
    // page areas sits at its middle.
    layout.thumbTop = layout.arrow + free / 2;
  } else {
    const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t{state.Shown()} - state.minimum, 0, layout.travel);
    // Example: arrow 16, free 180, travel 90 and offset 45 give thumbTop 16 + 90 = 106.
    layout.thumbTop = layout.arrow + static_cast<int>(offset * free / layout.travel);
  }
  return layout;
}

ScrollBarLayout::Span ScrollBarLayout::PartSpan(ScrollPart part) const {
  switch (part) {
    case ScrollPart::UpArrow: return {0, arrow};
    case ScrollPart::PageUp: return {arrow, thumbTop};
    case ScrollPart::Thumb: return {thumbTop, ThumbEnd()};
    // With no thumb, ThumbEnd equals thumbTop, so the page areas meet there.
    case ScrollPart::PageDown: return {ThumbEnd(), length - arrow};
    case ScrollPart::DownArrow: return {length - arrow, length};
    case ScrollPart::None: break;
  }
  return {};
}

ScrollPart ScrollBarLayout::PartAt(int y) const {
  if (y < 0 || y >= length) return ScrollPart::None;
  for (ScrollPart part : {ScrollPart::UpArrow, ScrollPart::PageUp, ScrollPart::Thumb, ScrollPart::PageDown,
                          ScrollPart::DownArrow}) {
    const Span span = PartSpan(part);
    // Spans are half-open, so an empty span (start == end) never matches and the next part is
    // tried.
    if (y >= span.start && y < span.end) return part;
  }
  return ScrollPart::None;
}

int DraggedPosition(const ScrollBarLayout& layout, const ScrollState& state, int startPosition, int delta) {
  const int free = layout.track - layout.thumbLength;
  // With no room for the thumb to move, a drag cannot change the position.
  if (free <= 0) return startPosition;
  // Example: travel 90, free 180 and delta 40 move 20 positions.
  const std::int64_t moved = std::int64_t{startPosition} + std::int64_t{delta} * layout.travel / free;
  return static_cast<int>(std::clamp<std::int64_t>(moved, state.minimum, state.TopPosition()));
}

std::optional<int> RequestOfPart(ScrollPart part) {
  switch (part) {
    case ScrollPart::UpArrow: return 0;
    case ScrollPart::DownArrow: return 1;
    case ScrollPart::PageUp: return 2;
    case ScrollPart::PageDown: return 3;
    default: return std::nullopt;
  }
}

bool RepeatDone(ScrollPart part, const ScrollState& state, const ScrollBarLayout& layout, int pointer) {
  switch (part) {
    case ScrollPart::UpArrow: return state.position <= state.minimum;
    // Checks the committed position, not the dragged track position.
    case ScrollPart::DownArrow: return state.position >= state.TopPosition();
    case ScrollPart::PageUp:
    case ScrollPart::PageDown:
      // With no thumb, this never reports done.
      return layout.thumbLength > 0 && pointer >= layout.thumbTop && pointer < layout.ThumbEnd();
    default: return true;
  }
}

}  // namespace korvex::controls
