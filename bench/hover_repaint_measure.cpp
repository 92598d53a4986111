// Measures what a key of the settings page costs when the pointer enters or
// leaves it: the mouse move is handled (hover set or cleared, capture taken
// or released, the parent told) and the key is painted again, caption
// included. Prints the median, mean and 95th percentile of one such repaint.
// Run it under Wine with a display:  wine controls_hover_measure.exe [count]

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/repaint_timing.h"
#include "controls/bitmap_btn_ex.h"
#include "controls/tests/control_test_support.h"
#include "framework/app.h"

int wmain(int argc, wchar_t** argv) {
  using namespace korvex;
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 2000;
  CApp app;
  test::HostWindow host;
  const RECT place{40, 40, 88, 88};  // a 48 x 48 key
  CBitmap normal = test::SolidPicture(200, 200, test::kNormalColour);
  CBitmap hover = test::SolidPicture(200, 200, test::kHoverColour);
  CBitmap marked = test::SolidPicture(200, 200, test::kExtraColour);
  CBitmapBtnEx key;
  if (!key.Create(host.Handle(), place)) {
    std::fprintf(stderr, "no window (is there a display?)\n");
    return 1;
  }
  key.SetLooks(normal, hover, hover, normal, place);
  key.AddPicture(place, marked);
  key.SetExtraPicture(0);
  key.SetCaption(L"Esc");
  test::MoveMouse({5, 5});
  test::DrainMessages();

  const LPARAM inside = MAKELPARAM(24, 24);
  const LPARAM outside = MAKELPARAM(300, 200);  // over the host, away from the key
  using bench::ElapsedMicroseconds;
  using bench::ReportMicroseconds;

  std::vector<double> hoverRepaints, paintsOnly;
  for (int i = 0; i < rounds; ++i) {
    for (LPARAM at : {inside, outside}) {
      hoverRepaints.push_back(ElapsedMicroseconds([&] {
        SendMessageW(key.Handle(), WM_MOUSEMOVE, 0, at);
        UpdateWindow(key.Handle());
      }));
    }
    if (key.Hover()) {
      std::fprintf(stderr, "the key kept its hover look\n");
      return 1;
    }
    paintsOnly.push_back(ElapsedMicroseconds([&] {
      InvalidateRect(key.Handle(), nullptr, FALSE);
      UpdateWindow(key.Handle());
    }));
    test::DrainMessages();  // the moves the key posted to its parent
  }
  ReportMicroseconds("hover repaint (move handled, capture, paint) of a 48x48 key with a caption",
         hoverRepaints);
  ReportMicroseconds("paint alone of the same key", paintsOnly);
  return 0;
}
