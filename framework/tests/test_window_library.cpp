// A library that makes one framework window on request, for the tests of how
// a library's window classes behave across unloading and loading again.

#include <windows.h>

#include <cwchar>

#include "framework/module_folder.h"
#include "framework/window.h"
#include "framework/window_class.h"

namespace {

constexpr UINT kWhoAreYou = WM_APP + 77;

class LibraryWindow : public korvex::CWindow {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Answers with where its code lies: the library's current image.
    if (message == kWhoAreYou)
      return reinterpret_cast<LRESULT>(GetModuleHandleW(L"framework_test_window.dll"));
    return CWindow::WindowProc(message, wParam, lParam);
  }
};

LibraryWindow* g_window = nullptr;

}  // namespace

extern "C" __declspec(dllexport) HWND TestLibraryCreateWindow(HWND parent) {
  if (g_window) return nullptr;
  g_window = new LibraryWindow;
  const RECT rect{0, 0, 40, 30};
  if (!g_window->Create({}, 0, L"library window", parent ? WS_CHILD : WS_POPUP, rect, parent)) {
    delete g_window;
    g_window = nullptr;
    return nullptr;
  }
  return g_window->Handle();
}

extern "C" __declspec(dllexport) void TestLibraryDeleteWindow() {
  delete g_window;
  g_window = nullptr;
}

extern "C" __declspec(dllexport) size_t TestLibraryClassCount() {
  return korvex::RegisteredWindowClassCount();
}

// The library's folder as the framework names it, written into `buffer`;
// its length, or 0 when it does not fit.
extern "C" __declspec(dllexport) size_t TestLibraryModuleFolder(wchar_t* buffer, size_t capacity) {
  const std::wstring folder = korvex::ModuleFolder().wstring();
  if (folder.size() + 1 > capacity) return 0;
  std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
  return folder.size();
}
