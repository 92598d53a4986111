#pragma once
// The keyboard layout the user types in, for key names and conversions: the
// layout of the thread that owns the foreground window (the current thread's
// when there is none).

#include "settings/core/keyboard_layout_seam.h"

class CWinKeyboardLayout final : public IKeyboardLayout {
 public:
  uint32_t ScanCodeOf(uint32_t virtualKey) override;
  uint32_t VirtualKeyOf(uint32_t scanCode) override;
  std::u16string TypedText(uint32_t virtualKey, uint32_t scanCode) override;
};
