#pragma once
// Rectangles of skinned controls as the layout files write them: seven
// comma-separated fields "id,left,top,width,height,tool tip,flag".

#include <string>
#include <string_view>

namespace korvex::controls {

struct SkinRect {
  // In pixels of the dialog's client area.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::u16string toolTip;
  // "TRUE" anywhere after the id field: the button is a toggle button.
  bool flag = false;

  friend bool operator==(const SkinRect&, const SkinRect&) = default;
};

// Reads a layout value:
//  - the id field (up to and including the first comma) is skipped; a value
//    without any comma is read from its first character;
//  - left, top, width and height are decimal integers separated by commas; a
//    missing field or one that is not a number is 0 and ends the reading;
//  - the flag is set when "TRUE" appears anywhere after the id;
//  - the tool tip is the field before the last one (so it cannot hold commas).
// "0,12,30,40,20,Apply changes,FALSE" gives (12, 30)-(52, 50), "Apply
// changes", false. An empty value gives all zeros.
SkinRect ParseSkinRect(std::u16string_view value);

}  // namespace korvex::controls
