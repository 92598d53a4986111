// The per-pixel work of the skinned windows: scanning a page-sized mask into
// runs (the settings page's shape), tinting a key-sized picture (each key of
// the lighting dialog's per-key colours), and cutting a key's look out of a
// page picture (each look of each of the 111 keys).

#include <benchmark/benchmark.h>

#include <vector>

#include "framework/pixels/picture_ops.h"

namespace {

using korvex::pixels::Image;
using korvex::pixels::MakePixel;
using korvex::pixels::MaskRun;

constexpr int kPageWidth = 1440;
constexpr int kPageHeight = 640;
constexpr int kKeyWidth = 48;
constexpr int kKeyHeight = 48;

// A page mask: white outside a rounded outline, with white holes where the
// keyboard's keys stand apart, so rows break into many runs.
Image PageMask() {
  Image mask(kPageWidth, kPageHeight, MakePixel(255, 255, 255));
  for (int y = 20; y < kPageHeight - 20; ++y) {
    const int inset = y < 60 ? 60 - y : (y > kPageHeight - 60 ? y - (kPageHeight - 60) : 0);
    for (int x = 20 + inset; x < kPageWidth - 20 - inset; ++x) {
      const bool gap = (y % 52) < 4 || (x % 52) < 4;
      mask.At(x, y) = gap ? MakePixel(255, 255, 255) : MakePixel(30, 30, 40);
    }
  }
  return mask;
}

Image Shaded(int width, int height) {
  Image picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.At(x, y) = MakePixel(20, 20, static_cast<std::uint8_t>((x * 7 + y * 3) % 256));
  return picture;
}

void BM_ScanPageMask(benchmark::State& state) {
  const Image mask = PageMask();
  std::vector<MaskRun> runs;
  for (auto _ : state) {
    runs.clear();
    korvex::pixels::AppendMaskRuns(mask.View(), runs);
    benchmark::DoNotOptimize(runs.data());
  }
  state.counters["runs"] = static_cast<double>(runs.size());
  state.SetItemsProcessed(state.iterations() * kPageWidth * kPageHeight);
}
BENCHMARK(BM_ScanPageMask)->Unit(benchmark::kMicrosecond);

void BM_TintKey(benchmark::State& state) {
  const Image key = Shaded(kKeyWidth, kKeyHeight);
  Image tinted(kKeyWidth, kKeyHeight);
  for (auto _ : state) {
    korvex::pixels::TintPixels(key.pixels, tinted.pixels, 255, 64, 0);
    benchmark::DoNotOptimize(tinted.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kKeyWidth * kKeyHeight);
}
BENCHMARK(BM_TintKey);

void BM_CutKeyFromPage(benchmark::State& state) {
  const Image page = Shaded(kPageWidth, kPageHeight);
  Image key(kKeyWidth, kKeyHeight);
  int x = 0;
  for (auto _ : state) {
    const int left = 100 + (x++ % 20) * 52;
    korvex::pixels::CutPixels(page.View(), {left, 300, left + kKeyWidth, 300 + kKeyHeight},
                              key.pixels.data());
    benchmark::DoNotOptimize(key.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kKeyWidth * kKeyHeight);
}
BENCHMARK(BM_CutKeyFromPage);

}  // namespace
