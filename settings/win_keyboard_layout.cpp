#include "settings/win_keyboard_layout.h"

#include <windows.h>

#include "xml/wide_text.h"

namespace {

HKL ForegroundLayout() {
  HWND foreground = GetForegroundWindow();
  return GetKeyboardLayout(foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0);
}

constexpr int kTextCapacity = 260;

}  // namespace

uint32_t CWinKeyboardLayout::ScanCodeOf(uint32_t virtualKey) {
  return MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_VSC, ForegroundLayout());
}

uint32_t CWinKeyboardLayout::VirtualKeyOf(uint32_t scanCode) {
  return MapVirtualKeyExW(scanCode, MAPVK_VSC_TO_VK_EX, ForegroundLayout());
}

std::u16string CWinKeyboardLayout::TypedText(uint32_t virtualKey, uint32_t scanCode) {
  const HKL layout = ForegroundLayout();
  BYTE keyState[256] = {};
  keyState[VK_CAPITAL] = 0x01;  // Caps Lock on: letters in capitals
  wchar_t text[kTextCapacity] = {};
  const int count = ToUnicodeEx(virtualKey, scanCode, keyState, text, kTextCapacity, 0, layout);
  if (count < 0) {
    // A dead key: its accent is in the buffer, and the layout now waits for
    // the letter to put it on. The same key again types the accent and ends
    // that wait, so the user's next key press is not changed.
    wchar_t flushed[kTextCapacity];
    ToUnicodeEx(virtualKey, scanCode, keyState, flushed, kTextCapacity, 0, layout);
    return std::u16string(1, static_cast<char16_t>(text[0]));
  }
  return korvex::Utf16(std::wstring_view(text, static_cast<std::size_t>(count)));
}
