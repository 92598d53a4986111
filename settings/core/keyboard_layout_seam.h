#pragma once
// IKeyboardLayout: the keyboard layout services the key names need, asked of
// the layout that the user is typing in (the Windows side uses the layout of
// the thread that owns the foreground window). Tests give a fixed layout.

#include <cstdint>
#include <string>

class IKeyboardLayout {
 public:
  virtual ~IKeyboardLayout() = default;
  // The scan code the layout gives the virtual key; 0 when it has none.
  virtual uint32_t ScanCodeOf(uint32_t virtualKey) = 0;
  // The virtual key of a scan code; extended scan codes are passed as
  // 0xE000 + code, and left and right keys are told apart. 0 when none.
  virtual uint32_t VirtualKeyOf(uint32_t scanCode) = 0;
  // The text the key types with every other key up and Caps Lock on (so
  // letters come out in capitals); empty when it types none. A dead key gives
  // its accent and leaves no pending accent behind.
  virtual std::u16string TypedText(uint32_t virtualKey, uint32_t scanCode) = 0;
};
