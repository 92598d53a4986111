#pragma once
// The horizontal slider's arithmetic: which position a pointer stands for,
// where the thumb and the filled part of the rail are drawn, and what a
// press, a drag and a release report to the owner.
//
// Coordinates are the slider's own client coordinates (0 at its left edge).
// The thumb travels over the slider's width less its own width; a pointer
// within one thumb width of the left end means the minimum, one past the
// travel plus half a thumb the maximum, anything between the nearest step.
// An empty or reversed range (maximum <= minimum) and a slider no wider than
// its thumb have one position, the minimum, and never divide by zero.

#include <optional>

namespace korvex::controls {

struct SliderGeometry {
  int width = 0;       // the slider's client width
  int thumbWidth = 0;  // the thumb picture's width (0 without a thumb)
  int minimum = 0;
  int maximum = 0;

  // The positions the slider can take: 0 for an empty or reversed range.
  long long Steps() const;
  // The pixels the thumb's left edge moves over: never below 0.
  int Travel() const;
  // `position` brought into minimum..maximum (the minimum for an empty or
  // reversed range).
  int Clamp(int position) const;
  // The position a pointer at `x` stands for.
  int PositionAt(int x) const;
  // The left edge of the thumb drawn for `position` (clamped first).
  int ThumbLeft(int position) const;
  // The width of the filled rail drawn for `position`: up to the thumb's
  // middle.
  int FilledWidth(int position) const;
};

// What the slider's mouse handling posts to its owner. The slider never moves
// its own position: the owner answers a report with the new position.
class SliderTracker {
 public:
  // Left button down anywhere on the slider: dragging starts.
  void Press() { dragging_ = true; }
  // The pointer at `x` while the slider shows `position`: a report while
  // dragging and the pointer stands for another position.
  std::optional<int> Move(const SliderGeometry& geometry, int position, int x) const;
  // Left button up at `x`: dragging ends and the position under the pointer
  // is reported, also when it is the shown one (a click on the rail moves
  // the thumb there once the owner answers).
  int Release(const SliderGeometry& geometry, int x);
  bool Dragging() const { return dragging_; }

 private:
  bool dragging_ = false;
};

// Whether the point (x, y) lies on the thumb drawn for `position` (the hover
// look), with the thumb `thumbHeight` high.
bool SliderThumbHit(const SliderGeometry& geometry, int position, int thumbHeight, int x, int y);

}  // namespace korvex::controls
