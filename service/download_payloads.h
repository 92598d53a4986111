#pragma once
// What the key map and macro downloads carry, built from the records: the
// 138-byte key map of a profile, the 246-byte payload of a macro, and the
// macro file chosen for a macro key.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/key_map_code.h"
#include "keyboard/keyboard_layout.h"
#include "store/records.h"

using KeyMap = std::array<uint8_t, keyboard::kMatrixSize>;
using MacroPayload = std::array<uint8_t, keyboard::kMacroPayloadSize>;

namespace function_code = keyboard::function_code;

// The factory key map with the profile's assignments applied. Keys with
// bySelFunc 0, and codes the keyboard has no byte for, keep their factory code.
KeyMap BuildKeyMap(const tagPROFILE_DATA& profile);

// Repeat (high byte first), then the 80 events as attributeH, attributeL,
// map; the last four bytes stay 0.
MacroPayload BuildMacroPayload(const tagMACRO_DATA& macro);

// The listed macro file named exactly `wanted` (case-sensitive), else the
// first listed one; nothing when the list is empty.
std::optional<std::u16string> ChooseMacroFile(const std::vector<std::u16string>& listed, std::u16string_view wanted);
