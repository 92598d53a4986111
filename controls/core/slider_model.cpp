/*
 * Maps between slider positions and pixels. PositionAt turns a pointer x into the nearest
 * position, while ThumbLeft and FilledWidth go the other way. SliderTracker uses PositionAt to
 * report drags and releases. Arithmetic runs in long long, so a range from INT_MIN to INT_MAX
 * cannot overflow.
 */
#include "controls/core/slider_model.h"

#include <algorithm>

namespace korvex::controls {

long long SliderGeometry::Steps() const {
  return maximum > minimum ? static_cast<long long>(maximum) - minimum : 0;
}

int SliderGeometry::Travel() const { return std::max(0, width - std::max(0, thumbWidth)); }

int SliderGeometry::Clamp(int position) const {
  if (maximum <= minimum) return minimum;
  return std::clamp(position, minimum, maximum);
}

int SliderGeometry::PositionAt(int x) const {
  const long long steps = Steps();
  if (steps == 0) return minimum;
  const long long half = std::max(0, thumbWidth) / 2;
  // Measures the pointer from half a thumb in, which is where the thumb's left edge would be if
  // the thumb were centred on the pointer.
  const long long e = static_cast<long long>(x) - half;
  const long long travel = Travel();
  if (e > travel) return maximum;
  if (e < half || travel == 0) return minimum;
  // The nearest step, halves rounded up: e / (travel / steps) + 0.5. Both
  // factors are below 2^32, so the product stays inside 64 bits.
  const long long scaled = e * steps;
  // Example: travel 100, steps 8 and e 45 give scaled 360, quotient 3 and remainder 60; 120 >= 100
  // rounds up to step 4.
  const long long step = scaled / travel + (2 * (scaled % travel) >= travel ? 1 : 0);
  return static_cast<int>(std::min<long long>(maximum, minimum + step));
}

int SliderGeometry::ThumbLeft(int position) const {
  const long long steps = Steps();
  if (steps == 0) return 0;
  const long long offset = static_cast<long long>(Clamp(position)) - minimum;
  // Example: travel 100, range 0..8 and position 4 give a left edge of 50.
  return static_cast<int>(Travel() * offset / steps);
}

int SliderGeometry::FilledWidth(int position) const {
  return ThumbLeft(position) + std::max(0, thumbWidth) / 2;
}

std::optional<int> SliderTracker::Move(const SliderGeometry& geometry, int position, int x) const {
  if (!dragging_) return std::nullopt;
  const int under = geometry.PositionAt(x);
  // No report while the pointer still stands for the shown position.
  if (under == position) return std::nullopt;
  return under;
}

int SliderTracker::Release(const SliderGeometry& geometry, int x) {
  dragging_ = false;
  return geometry.PositionAt(x);
}

bool SliderThumbHit(const SliderGeometry& geometry, int position, int thumbHeight, int x, int y) {
  const int left = geometry.ThumbLeft(position);
  return x >= left && x < left + geometry.thumbWidth && y >= 0 && y < thumbHeight;
}

}  // namespace korvex::controls
