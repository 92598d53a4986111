// Measures what a settings page's worth of key buttons (111 keys cut from
// shared page-sized state pictures) adds to a process: a first page is
// built and taken down (it leaves what the system keeps for windows that
// have painted), then a second page is built and its cost printed. The goal
// is well under 1 MB of private memory: the keys reference the shared
// pictures, where six looks of 9 KB copied for every key would be about
// 6 MB. Run it under Wine with a display:  wine key_page_memory.exe

#include <windows.h>

#include <cstdio>

#include "controls/tests/control_test_support.h"
#include "controls/tests/key_page.h"
#include "framework/app.h"
#include "framework/tests/process_figures.h"

int wmain() {
  using namespace korvex;
  CApp app;
  test::HostWindow host({test::KeyPage::kWidth, test::KeyPage::kHeight});
  test::KeyPage page;
  if (!page.HasPictures() || !page.Build(host.Handle())) {
    std::fprintf(stderr, "no key page (is there a display?)\n");
    return 1;
  }
  page.Clear();
  const test::ProcessFigures before = test::FiguresOf(GetCurrentProcess());
  page.Build(host.Handle());
  const test::ProcessFigures after = test::FiguresOf(GetCurrentProcess());
  const long long grown = static_cast<long long>(after.privateBytes) - static_cast<long long>(before.privateBytes);
  std::printf("a page of %d keys: private memory %+lld KiB (goal: under 1024 KiB), GDI objects %+d\n",
              test::KeyPage::kKeys, grown / 1024,
              static_cast<int>(after.gdiObjects) - static_cast<int>(before.gdiObjects));
  return 0;
}
