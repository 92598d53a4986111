#pragma once
// Timing of a piece of window work for the programs that measure repaints
// under Wine: the work's wall-clock time with GDI's batch flushed, and a
// summary line of many such times.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace korvex::bench {

// Microseconds `work` takes, GDI's queued drawing included.
template <typename Work>
double ElapsedMicroseconds(Work&& work) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  work();
  GdiFlush();
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Prints "what, N times: median, mean, p95" of the times.
inline void ReportMicroseconds(const char* what, std::vector<double> micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const double mean = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
  std::printf("%s, %zu times: median %.1f us, mean %.1f us, p95 %.1f us\n", what, micros.size(),
              micros[micros.size() / 2], mean, micros[micros.size() * 95 / 100]);
}

}  // namespace korvex::bench
