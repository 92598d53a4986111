#pragma once
// Placing the main program's windows on the screen.

#include <windows.h>

// The work area of the monitor that holds most of `window` (the primary
// monitor when it is on none).
RECT MonitorWorkArea(HWND window);

// Moves `window` so that its centre is the centre of `around`, then shifts
// it back inside `keepInside` where it sticks out.
void CentreWindow(HWND window, const RECT& around, const RECT& keepInside);
