/*
 * Each handler compares PointedKey before and after its change, so the caller redraws the labels
 * only when the pointed key actually differs.
 */
#include "settings/core/keyboard_pointer.h"

bool CKeyboardPointer::HoverStarted(int key) {
  const int before = PointedKey();
  hovered_ = key;
  kept_ = -1;
  return PointedKey() != before;
}

bool CKeyboardPointer::HoverEnded(int key, bool overKeyboard) {
  if (key != hovered_) return false;
  const int before = PointedKey();
  hovered_ = -1;
  kept_ = overKeyboard ? key : -1;
  return PointedKey() != before;
}

bool CKeyboardPointer::Moved(bool overKeyboard) {
  if (hovered_ >= 0 || overKeyboard || kept_ < 0) return false;
  kept_ = -1;
  return true;
}
