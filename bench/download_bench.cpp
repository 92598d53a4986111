// The whole-profile download and a lighting Apply of the per-key effect
// against the virtual keyboard with the real clock (see download_pacing.h
// for the figures).
#include <benchmark/benchmark.h>

#include "bench/download_pacing.h"
#include "service/system_clock.h"
#include "tests/support/temp_folder.h"

namespace {

using korvex::bench::DownloadKind;

void BM_Download(benchmark::State& state, DownloadKind kind) {
  korvex::testing::TempFolder data{"korvex-download-bench"};
  SystemClock clock;
  korvex::bench::PacingFigures figures;
  for (auto _ : state) {
    figures = korvex::bench::MeasureDownload(kind, clock, data.Path());
    state.SetIterationTime(figures.wallMs / 1000.0);
  }
  state.counters["wall_ms"] = figures.wallMs;
  state.counters["mandated_ms"] = figures.mandatedMs;
  state.counters["ratio"] = figures.Ratio();
}

BENCHMARK_CAPTURE(BM_Download, DownloadProfile, DownloadKind::WholeProfile)
    ->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Download, ApplyLighting, DownloadKind::LightingApply)
    ->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
