#pragma once
// Resources the controls take from the module that links them. A module's
// .rc file includes controls/controls.rc to carry them.

// The pop-up menu's dialog template: a pop-up without caption, border or
// controls.
#define IDD_BTN_MENU 4002
// The picture of the pop-up menu's scroll bar (a grid of 9 x 3 cells).
#define IDB_MENU_SCROLLBAR 4004
// The picture of the skinned scroll frame's bars (the macro event list).
#define IDB_LIST_SCROLLBAR 4026
