#pragma once
// Window classes registered on the fly.
//
// A window created by the framework names the look of its class (class
// style, cursor, background brush, icon) instead of a class name. The class
// name is derived from these values, so equal requests share one class,
// registered in the framework's module the first time it is asked for.
//
// Each class counts the windows made with it. When the last one is gone the
// class is unregistered, so a library that is unloaded and loaded again
// never finds a class whose window procedure pointed into its old image.
// Windows of a class are counted from AcquireWindowClass to
// ReleaseWindowClass (CWindow does both). A class whose last window is still
// being destroyed when it is released is unregistered as soon as that window
// is gone: by the next UnregisterUnusedWindowClasses (CWindow calls it after
// each DestroyWindow it makes) and, at the latest, when the module unloads.

#include <windows.h>

#include <string>

namespace korvex {

struct WindowClassParams {
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
};

// Returns the name of a class with the given look and the framework's window
// procedure, registering it when needed, and counts one more window of it;
// empty when registration fails.
std::wstring AcquireWindowClass(const WindowClassParams& params);
// One window of the class fewer; at none, the class is unregistered (now or
// as soon as the system lets go of it).
void ReleaseWindowClass(const std::wstring& className);
// Unregisters every class of this module that has no counted window left.
void UnregisterUnusedWindowClasses();
// Classes of this module still registered (for tests).
size_t RegisteredWindowClassCount();

}  // namespace korvex
