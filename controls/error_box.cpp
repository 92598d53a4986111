/*
 * Shows the single "error" message either through a handler held in a function-local static or,
 * when none is set, through a plain message box. SetErrorBoxHandler swaps that handler and returns
 * the previous one.
 */
#include "controls/error_box.h"

namespace korvex {
namespace {

ErrorBoxHandler& Handler() {
  static ErrorBoxHandler handler;
  return handler;
}

}  // namespace

void ShowErrorBox(HWND owner) {
  constexpr const wchar_t* kText = L"error";
  // An empty std::function tests false, so the message box is used until a handler is installed.
  if (const ErrorBoxHandler& handler = Handler()) {
    handler(owner, kText);
    return;
  }
  MessageBoxW(owner, kText, nullptr, MB_OK);
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
  // std::exchange stores the new handler and returns the old one, which lets a caller put it back
  // later.
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace korvex
