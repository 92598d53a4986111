#include "settings/capture_hook.h"

CCaptureHook::CCaptureHook(const std::filesystem::path& folder, HWND window)
    : library_(folder / L"Snarehook_B.dll") {
  if (!library_.Complete(true)) {
    error_ = library_.Loaded() ? L"Snarehook_B.dll lacks an export" : library_.Error();
    return;
  }
  library_.Install(window);
  library_.Enable(true);
  capturing_ = true;
}

CCaptureHook::~CCaptureHook() {
  if (!capturing_) return;
  library_.Enable(false);
  // The library's only removal the box uses: it takes out every hook it holds.
  library_.RemoveMouse();
}
