/*
 * Brings an already open main window forward; only when none is found does it start the main
 * program file from programFolder.
 */
#include "tray/core/open_korvex.h"

void OpenKorvex(ITrayDesktop& desktop, const std::filesystem::path& programFolder) {
  if (const uintptr_t window = desktop.FindTopLevelWindow(KORVEX_MAIN_WINDOW_NAME)) {
    desktop.BringForward(window);
    return;
  }
  desktop.OpenFile(programFolder / KORVEX_MAIN_PROGRAM_FILE);
}
