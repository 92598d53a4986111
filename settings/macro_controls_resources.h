#pragma once
// Dialog template of the macro editors' inline edit box (macro_controls.rc).
#define IDD_INLINE_EDIT 4013
