#pragma once
// The key map byte an assigned function code gives a key: the one rule that
// the device service follows when it builds the key map and that the settings
// page follows when it shows what a key does.

#include <array>
#include <cstdint>
#include <optional>

namespace keyboard {

// Function codes (byBtnFun) that decide a key map byte beyond the keyboard's
// own function table.
namespace function_code {
constexpr int32_t kSingleKey = 0x1D1;   // the key sends byKeyNumber
constexpr int32_t kSingleKeyE8 = 0x1D2;
constexpr int32_t kDisable = 0x1D3;
constexpr int32_t kMacro = 0x200;
constexpr int32_t kHostHandledLast = 0xFFFF;  // 0x200..0xFFFF are performed by the host
constexpr std::array<int32_t, 3> kHostHandledSystem = {0x1E1, 0x1E3, 0x1E4};
}  // namespace function_code

// The byte for `function` (with `keyNumber`, the usage a single key sends), or
// nothing when the keyboard has no byte for it and the key keeps its factory
// code. The keyboard's own function table is searched first.
std::optional<uint8_t> KeyMapCodeFor(int32_t function, uint8_t keyNumber);

}  // namespace keyboard
