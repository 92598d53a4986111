#pragma once
// The tray menu's lines as a pop-up menu of the platform.

#include <windows.h>

#include <vector>

#include "tray/core/tray_menu.h"

// A new pop-up menu (the caller destroys it); null when it cannot be made.
HMENU CreateTrayMenu(const std::vector<TrayMenuLine>& lines);
