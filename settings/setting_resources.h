#pragma once
// Dialog templates of Setting.dll (the pop-up menu's template comes from
// controls/controls.rc).

// The settings page: a child dialog without controls.
#define IDD_PAGE_INFO 4000
// The warning dialog: a pop-up without controls.
#define IDD_WARNING 4001
// The key assignment window: a pop-up without controls.
#define IDD_KEY_ASSIGNMENT 4010
// The stand-alone macro editor: a pop-up without controls.
#define IDD_MACRO_DLG 4006
// The lighting panel: a child dialog without controls.
#define IDD_LIGHTING 4020
