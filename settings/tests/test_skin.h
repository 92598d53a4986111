#pragma once
// A small skin for the settings library's tests under Wine: plain-coloured
// pictures whose pixels tell the looks apart, a page mask with one white
// corner, button and key rectangles on a simple grid, the warning pictures
// and two string files (English and German).

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_skin {

// The looks of the page's buttons and of the page itself.
constexpr COLORREF kNormal = RGB(40, 40, 48);
constexpr COLORREF kHover = RGB(0, 0, 200);
constexpr COLORREF kPressed = RGB(200, 200, 0);
constexpr COLORREF kDisabled = RGB(200, 0, 0);
constexpr COLORREF kAssigned = RGB(0, 200, 0);

// The page mask's size; its top-left corner of 20 x 20 pixels is white.
constexpr int kPageWidth = 900, kPageHeight = 420, kMaskCorner = 20;

// Key index `key` sits at this rectangle (page client coordinates).
RECT KeyRect(int key);
// The rectangle of a page button's layout key ("BUTTON_APPLY", ...).
RECT PageButtonRect(const std::wstring& layoutKey);

// The warning pictures: kinds 0 to 7 and 10 on, and kinds 8 and 9; the
// shaped picture's top-right corner of 100 x 100 pixels is white in its mask.
constexpr COLORREF kWarningBackground = RGB(60, 60, 60);
constexpr int kWarningWidth = 600, kWarningHeight = 250;
constexpr int kShapedWidth = 1000, kShapedHeight = 560, kShapedCorner = 100;
// Answer buttons of the plain kinds (WARN_DLG) and the exit button.
constexpr RECT kYesRect{100, 190, 220, 230}, kNoRect{380, 190, 500, 230}, kOkRect{240, 190, 360, 230};
constexpr RECT kExitRect{560, 10, 590, 40};
// Answer buttons of the shaped kinds (DISABLE_DLG).
constexpr RECT kShapedYesRect{700, 420, 800, 460}, kShapedNoRect{820, 420, 920, 460};

// Writes the skin into `folder` (the folder of the library under test).
void Write(const std::filesystem::path& folder);

}  // namespace test_skin
