#include "framework/window_map.h"

#include <unordered_map>

namespace korvex::window_map {
namespace {

// Made on first use and never freed: a thread-local object with a
// destructor would make the C++ runtime pin a library in memory until the
// thread ends, so FreeLibrary of Setting.dll would not unload it. What is
// left is one empty map per thread that ever had framework windows.
std::unordered_map<HWND, CWindow*>& ThreadMap() {
  thread_local std::unordered_map<HWND, CWindow*>* map = nullptr;
  if (!map) map = new std::unordered_map<HWND, CWindow*>;
  return *map;
}

}  // namespace

void Add(HWND window, CWindow* object) { ThreadMap()[window] = object; }

void Remove(HWND window) { ThreadMap().erase(window); }

CWindow* Find(HWND window) {
  auto& map = ThreadMap();
  auto it = map.find(window);
  return it == map.end() ? nullptr : it->second;
}

size_t Count() { return ThreadMap().size(); }

}  // namespace korvex::window_map
