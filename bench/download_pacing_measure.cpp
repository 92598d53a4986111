// The download pacing figures under Wine (see download_pacing.h): runs each
// download `runs` times (default 3) with the service's real clock and prints
// one line per run.
//   wine download_pacing_measure.exe [runs]
#include <cstdio>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "bench/download_pacing.h"
#include "service/system_clock.h"
#include "tests/support/temp_folder.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  korvex::testing::TempFolder data{"korvex-download-pacing"};
  SystemClock clock;
  for (const auto kind : {korvex::bench::DownloadKind::WholeProfile, korvex::bench::DownloadKind::LightingApply}) {
    for (int run = 0; run < runs; ++run) {
      const korvex::bench::PacingFigures figures = korvex::bench::MeasureDownload(kind, clock, data.Path());
      std::printf("%-26s wall %8.1f ms  mandated %8.1f ms  ratio %.4f\n", korvex::bench::DownloadName(kind),
                  figures.wallMs, figures.mandatedMs, figures.Ratio());
      std::fflush(stdout);
    }
  }
  // The pauses alone, without reports: what the clock itself adds.
  for (int run = 0; run < runs; ++run) {
    constexpr int kPauses = 150;
    constexpr uint32_t kPauseMs = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPauses; ++i) clock.SleepMs(kPauseMs);
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-26s wall %8.1f ms  mandated %8.1f ms  ratio %.4f\n", "150 pauses of 20 ms alone", wallMs,
                static_cast<double>(kPauses * kPauseMs), wallMs / (kPauses * kPauseMs));
  }
  return 0;
}
