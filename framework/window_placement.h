#pragma once
// Placing windows on the screen.

#include <windows.h>

namespace korvex {

// The work area of the monitor that holds most of `window` (the primary
// monitor's when `window` is null).
RECT MonitorWorkArea(HWND window);

// Moves `window` so that its centre is the centre of `around`, then shifts
// it back inside `keepInside` where it sticks out.
void CentreWindow(HWND window, const RECT& around, const RECT& keepInside);

// Centres a pop-up over the top-level window that holds its owner, kept
// inside that window's monitor's work area; centres it in the primary
// monitor's work area when it has no owner or the owner is hidden or
// minimised.
void CentreOverOwner(HWND window);

}  // namespace korvex
