#pragma once
// Resources of Korvex.exe.

// The main window: a visible pop-up with the application-window style and
// no controls; the frame skin gives it its shape and size.
#define IDD_MAINFRAME 102
// The main window's big and small icon.
#define IDI_KORVEX 133
// The warning dialog: a pop-up without controls, sized by its pictures.
#define IDD_FRAME_WARNING 103
