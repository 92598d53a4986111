#pragma once
// Messages the settings page receives from its editors (the service's
// messages are in service/hid_messages.h). Plain numbers, so that portable
// code can use them without the Windows headers.

#include <cstdint>

// key assignment dialog -> page: wParam KEY_ASSIGNED_DONE when the selected
// key's assignment changed.
constexpr uint32_t WM_KEY_ASSIGNED = 0x0665;
constexpr uintptr_t KEY_ASSIGNED_DONE = 465;
// macro editor -> page: wParam 1 when recording ended, 0 when it began.
constexpr uint32_t WM_RECORDING_STATE = 0x0664;
