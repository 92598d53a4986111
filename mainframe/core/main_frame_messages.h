#pragma once
// Window messages the main window acts on itself; every other message that
// no handler consumed is offered to the settings module.

#include <cstdint>

#include "service/hid_messages.h"

// From the settings page: show the previous (lParam < 0) or the next plugged device.
constexpr uint32_t MSG_SWITCH_DEVICE = 0x5400;
// Posted by the main window to itself while it holds switch requests: the
// program's own loop carries them out when it takes this message. Never
// offered to the settings module.
constexpr uint32_t MSG_RUN_HELD_SWITCHES = 0x5410;
// The first message number of the private range; passed to neither export.
constexpr uint32_t MAIN_FRAME_WM_USER = 0x0400;
