#pragma once
// The conversion table between the keyboard's usage codes (the USB keyboard
// usage page plus the keyboard's own codes for mouse buttons and media keys),
// the platform's virtual keys and scan codes, and the ranges of codes that
// are converted or named from the table alone.

#include <array>
#include <cstdint>
#include <optional>

struct KeyCodeRow {
  uint32_t usage;
  uint32_t virtualKey;
  uint32_t scanCode;
  uint32_t prefix;  // kExtendedPrefix for an extended scan code, else 0
};

constexpr uint32_t kExtendedPrefix = 0xE0;
constexpr int kKeyCodeRowCount = 181;

// In a fixed order that the lookups rely on: the first row of a usage or a
// virtual key wins, and two rows share a scan code where a keypad key and an
// extended key do (the plain one first).
extern const std::array<KeyCodeRow, kKeyCodeRowCount> kKeyCodeTable;

// The first row of `usage`, if any.
std::optional<KeyCodeRow> FindUsageRow(uint32_t usage);
// The usage of the first row of `virtualKey`, or 0.
uint32_t FirstUsageOfVirtualKey(uint32_t virtualKey);

// Virtual keys whose names come from the key table file alone, never from the
// keyboard layout (modifiers, locks, Space to Help, the Windows and menu keys,
// the keypad and F keys, left and right modifiers, browser and media keys).
bool IsTableNamedVirtualKey(uint32_t virtualKey);
// Usages converted to virtual keys from the table alone (keypad keys whose
// scan codes the layout would give to navigation keys, and the keyboard's own
// media codes).
bool IsTableConvertedUsage(uint32_t usage);
// Virtual keys treated as extended whatever the layout says; the conversion
// to virtual keys also counts the two Windows keys.
bool IsExtendedVirtualKey(uint32_t virtualKey);
bool IsExtendedVirtualKeyForUsage(uint32_t virtualKey);
