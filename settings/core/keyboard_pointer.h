#pragma once
// CKeyboardPointer: which key the pointer is on as it moves over the page's
// keyboard, for the two labels under it, as a state machine fed with what
// the key buttons and the page report.
//
// The rules:
//  - A key's hover starting makes it the pointed key.
//  - A key's hover ending while the pointer is still over the keyboard (in
//    the narrow gap between two keys) keeps that key, so the labels do not
//    blink empty between two keys; off the keyboard no key is pointed.
//  - A move off the keyboard while no key is hovered ends a kept key.
//  - The end of a hover that is not the current one (a late report) changes
//    nothing.

class CKeyboardPointer {
 public:
  // Each answers whether the pointed key changed.
  bool HoverStarted(int key);
  bool HoverEnded(int key, bool overKeyboard);
  bool Moved(bool overKeyboard);

  // The key the pointer is on, or -1.
  int PointedKey() const { return hovered_ >= 0 ? hovered_ : kept_; }

 private:
  int hovered_ = -1;
  int kept_ = -1;
};
