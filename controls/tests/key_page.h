#pragma once
// A settings page's worth of key buttons: 111 keys cut from page-sized state
// pictures whose every pixel tells where it is and which state it belongs
// to. The key buttons' footprint test checks what it costs in GDI objects
// and pixels; bench/key_page_memory.cpp measures its memory.

#include <windows.h>

#include <memory>
#include <vector>

#include "controls/bitmap_btn_ex.h"
#include "framework/picture_cut.h"

namespace korvex::test {

class KeyPage {
 public:
  static constexpr int kWidth = 1512, kHeight = 600;
  static constexpr int kKeys = 111;

  // The pixel of state picture `state` (0 normal, 1 hover, 2 pressed,
  // 3 disabled, 4 assigned) at a point of the page.
  static pixels::Pixel PixelAt(int x, int y, int state);
  static SharedPicture StatePicture(int state);
  static RECT KeyPlace(int key);
  // The state whose picture key `key` shows: the keys take turns with the
  // normal, disabled and assigned marks.
  static int StateShown(int key);

  KeyPage();
  // Whether the state pictures could be made.
  bool HasPictures() const;
  // Makes the key buttons on `host` and paints them; false when a button
  // could not be made.
  bool Build(HWND host);
  void Clear() { keys_.clear(); }
  HWND Key(int key) const { return keys_[static_cast<size_t>(key)]->Handle(); }

 private:
  SharedPicture normal_, hover_, pressed_, disabled_, assigned_;
  std::vector<std::unique_ptr<CBitmapBtnEx>> keys_;
};

}  // namespace korvex::test
