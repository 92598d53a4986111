#pragma once
// The skinned scroll bar's arithmetic: where its arrows, page areas and thumb
// lie for a scroll state, which part a point hits, where a dragged thumb
// puts the position, and when a held arrow or page area stops repeating.
//
// Lengths run along the bar (top to bottom of a vertical bar). The arrows are
// one picture cell long; the thumb is at least kMinThumbLength long and gets
// the share of the track that the page has of the range.

#include <cstdint>
#include <optional>

namespace korvex::controls {

inline constexpr int kMinThumbLength = 12;

// Parts of the bar, from its start to its end.
enum class ScrollPart : int { None = -1, UpArrow = 0, PageUp = 1, Thumb = 2, PageDown = 3, DownArrow = 4 };

struct ScrollState {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int position = 0;
  // Where the thumb is while it is dragged; -1 otherwise.
  int trackPosition = -1;

  // The highest position that still fills a page: maximum - page + 1, never
  // below the minimum (a range shorter than a page, empty or reversed does
  // not scroll).
  int TopPosition() const;
  // The position the thumb shows: the track position while dragging.
  int Shown() const { return trackPosition >= 0 ? trackPosition : position; }
};

struct ScrollBarLayout {
  int length = 0;       // L: the bar's length
  int arrow = 0;        // a: each arrow's length
  int track = 0;        // m: the length between the arrows
  int thumbLength = 0;  // T: 0 when the bar has no thumb
  int thumbTop = 0;     // where the thumb starts
  std::int64_t travel = 0;  // positions the thumb moves through (top position - minimum)

  int ThumbEnd() const { return thumbTop + thumbLength; }
  // The part at `y` along the bar (None outside it).
  ScrollPart PartAt(int y) const;
  // Start and end of a part along the bar (an empty span for None).
  struct Span {
    int start = 0;
    int end = 0;
  };
  Span PartSpan(ScrollPart part) const;
};

// The layout of a bar `length` long with cells `cellLength` long; the thumb
// stands at the track position while dragging, else at the position, clamped
// into the range.
ScrollBarLayout LayoutScrollBar(int length, int cellLength, const ScrollState& state);

// The position a thumb dragged by `delta` from where it was at
// `startPosition` stands for, clamped into minimum..top position.
int DraggedPosition(const ScrollBarLayout& layout, const ScrollState& state, int startPosition, int delta);

// The scroll request (the platform's code: 0 line up, 1 line down, 2 page
// up, 3 page down) a press on a part sends; nothing for the thumb and None.
std::optional<int> RequestOfPart(ScrollPart part);

// Whether a held part has done its work: an arrow at its end of the range,
// a page area once the thumb has reached the pointer at `pointer`.
bool RepeatDone(ScrollPart part, const ScrollState& state, const ScrollBarLayout& layout, int pointer);

}  // namespace korvex::controls
