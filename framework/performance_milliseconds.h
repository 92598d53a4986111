#pragma once
// Milliseconds of the performance counter, as a 32-bit count that wraps: the
// clock the macro recorder measures delays on and the input hooks stamp
// events with. Unlike the tick count (GetTickCount and the time stamps of
// input events, which move in steps of 10 to 16 ms on Windows) it resolves
// well below a millisecond everywhere.

#include <windows.h>

#include <cstdint>

namespace korvex {

inline std::uint32_t PerformanceMilliseconds() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Whole seconds and the rest apart, so the product never overflows.
  return static_cast<std::uint32_t>(now.QuadPart / frequency * 1000 + now.QuadPart % frequency * 1000 / frequency);
}

}  // namespace korvex
