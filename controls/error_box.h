#pragma once
// The one message the skinned windows show the user: "error", when a mask
// picture cannot give a window its shape. It goes through a replaceable
// handler so that tests (and a host that must not block) can take it.

#include <windows.h>

#include <functional>
#include <utility>

namespace korvex {

using ErrorBoxHandler = std::function<void(HWND owner, const wchar_t* text)>;

// Shows the message box "error" owned by `owner`, or calls the installed
// handler instead.
void ShowErrorBox(HWND owner);
// Installs a handler for this module (an empty one restores the message box)
// and returns the one it replaces.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

}  // namespace korvex
