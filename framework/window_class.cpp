#include "framework/window_class.h"

#include <map>
#include <mutex>

#include "framework/debug_output.h"
#include "framework/module_instance.h"
#include "framework/window.h"

namespace korvex {
namespace {

// The classes this module registered, with the number of windows of each
// that are alive.
class ClassRegistry {
 public:
  // When the module unloads (a library's FreeLibrary, a program's exit):
  // every class goes, including those whose last window was still being
  // destroyed when it was released.
  void UnregisterAll() {
    std::lock_guard lock(m_mutex);
    for (auto& [name, count] : m_classes) UnregisterClassW(name.c_str(), ModuleInstance());
    m_classes.clear();
  }

  std::wstring Acquire(const WindowClassParams& params) {
    std::wstring name = FormatWide(L"Korvex:%x:%p:%p:%p", params.style,
                                   static_cast<void*>(params.cursor),
                                   static_cast<void*>(params.background),
                                   static_cast<void*>(params.icon));
    std::lock_guard lock(m_mutex);
    HINSTANCE instance = ModuleInstance();
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (!GetClassInfoExW(instance, name.c_str(), &existing)) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.style = params.style;
      wc.lpfnWndProc = CWindow::StaticWindowProc;
      wc.hInstance = instance;
      wc.hCursor = params.cursor;
      wc.hbrBackground = params.background;
      wc.hIcon = params.icon;
      wc.lpszClassName = name.c_str();
      if (!RegisterClassExW(&wc)) return {};
    }
    ++m_classes[name];
    return name;
  }

  void Release(const std::wstring& name) {
    std::lock_guard lock(m_mutex);
    auto it = m_classes.find(name);
    if (it == m_classes.end() || it->second == 0) return;
    if (--it->second == 0) TryUnregister(it);
  }

  void UnregisterUnused() {
    std::lock_guard lock(m_mutex);
    for (auto it = m_classes.begin(); it != m_classes.end();) {
      auto next = std::next(it);
      if (it->second == 0) TryUnregister(it);
      it = next;
    }
  }

  size_t Count() {
    std::lock_guard lock(m_mutex);
    return m_classes.size();
  }

 private:
  using Entry = std::map<std::wstring, int>::iterator;

  // Fails while the system still holds the last window (its WM_NCDESTROY is
  // running); the entry then stays, with no window counted, for the next try.
  void TryUnregister(Entry it) {
    if (UnregisterClassW(it->first.c_str(), ModuleInstance()) ||
        GetLastError() == ERROR_CLASS_DOES_NOT_EXIST)
      m_classes.erase(it);
  }

  std::mutex m_mutex;
  std::map<std::wstring, int> m_classes;
};

// Never destroyed, so a window object with static storage that goes after
// the unload clean-up still finds it.
ClassRegistry& Registry() {
  static ClassRegistry* registry = new ClassRegistry;
  return *registry;
}

// Runs UnregisterAll when the module's static objects are destroyed.
struct UnloadCleanUp {
  ~UnloadCleanUp() { Registry().UnregisterAll(); }
} g_unloadCleanUp;

}  // namespace

std::wstring AcquireWindowClass(const WindowClassParams& params) {
  return Registry().Acquire(params);
}

void ReleaseWindowClass(const std::wstring& className) { Registry().Release(className); }

void UnregisterUnusedWindowClasses() { Registry().UnregisterUnused(); }

size_t RegisteredWindowClassCount() { return Registry().Count(); }

}  // namespace korvex
