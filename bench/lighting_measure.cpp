// Measures the lighting panel with the product's skin: what a click on a key
// of the per-key effect costs until the key is painted in its new colour (the
// key tinted and drawn again), and what a pick in the palette costs until the
// edits and the swatch show the colour. Prints the median, mean and 95th
// percentile of each.
//
//   wine lighting_measure.exe [count]
//
// Not a test: the numbers depend on the machine.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/repaint_timing.h"
#include "controls/tests/control_test_support.h"
#include "framework/app.h"
#include "settings/core/skin_files.h"
#include "settings/lighting_dlg.h"

namespace {

constexpr int kKeyW = 39;
constexpr int kEnglish = 101;

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace korvex;
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 1000;
  CApp app;
  test::HostWindow host({1600, 700});
  CSkinFiles skin;
  skin.Load(KORVEX_DIST_DIR);
  skin.LoadStringDocument(kEnglish);
  auto profile = std::make_unique<tagPROFILE_DATA>();
  std::memset(profile.get(), 0, sizeof(tagPROFILE_DATA));
  profile->lighting.byLightEffect = EFFECT_PER_KEY;
  profile->lighting.bySingleKeyColor = RGB(255, 0, 0);
  CLightingDlg panel(skin, {});
  if (!panel.Create(host.Handle()) || !panel.Show(true)) {
    std::fprintf(stderr, "no panel (is there a display?)\n");
    return 1;
  }
  panel.Refresh(profile.get());
  RedrawWindow(panel.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  test::MoveMouse({5, 5});
  test::DrainMessages();

  using bench::ElapsedMicroseconds;
  using bench::ReportMicroseconds;

  panel.OnKeyClick(kKeyW);
  if (profile->colorSets[0].colors[kKeyW] != RGB(255, 0, 0)) {
    std::fprintf(stderr, "a click did not colour the key\n");
    return 1;
  }
  std::vector<double> keyClicks, picks;
  HWND key = panel.KeyButton(kKeyW).Handle();
  for (int i = 0; i < rounds; ++i) {
    keyClicks.push_back(ElapsedMicroseconds([&] {
      panel.OnKeyClick(kKeyW);  // coloured, then plain again: every click retints or clears
      UpdateWindow(key);
    }));
    const POINT pick{LIGHT_PALETTE_RECT.left + i % (LIGHT_PALETTE_RECT.right - LIGHT_PALETTE_RECT.left),
                     (LIGHT_PALETTE_RECT.top + LIGHT_PALETTE_RECT.bottom) / 2};
    picks.push_back(ElapsedMicroseconds([&] {
      panel.PickAt(pick);
      RedrawWindow(panel.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }));
    test::DrainMessages();
  }
  ReportMicroseconds("key click in the per-key effect (colour given or taken, key tinted and painted)", keyClicks);
  ReportMicroseconds("palette pick (edits and swatch show the colour, painted)", picks);
  return 0;
}
