#pragma once
// Window messages the main window acts on itself; every other message that
// no handler consumed is offered to the settings module.

#include <cstdint>

#include "service/hid_messages.h"

// From the settings page: show the previous (lParam < 0) or the next plugged device.
constexpr uint32_t MSG_SWITCH_DEVICE = 0x5400;
// The first message number of the private range; passed to neither export.
constexpr uint32_t MAIN_FRAME_WM_USER = 0x0400;
