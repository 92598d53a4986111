#pragma once
// CKeyColourDrag: colouring keys by dragging over the per-key keyboard.
//
// Pressing the left button on a key and moving onto others paints every key
// the pointer passes (the key pressed first included); a click that never
// left its key stays a click. The right button clears every key it is
// pressed on or dragged over. The panel feeds the pointer's moves (with the
// buttons held and the key under the pointer), the keys' right presses and
// their left clicks, and carries out the paints it gets back.

#include <optional>
#include <vector>

struct KeyPaint {
  int key = 0;
  bool clear = false;  // take the colour away instead of giving it

  bool operator==(const KeyPaint&) const = default;
};

class CKeyColourDrag {
 public:
  // The pointer moved with the left and right buttons as given, over `key`
  // (nothing: over no key).
  std::vector<KeyPaint> Moved(bool left, bool right, std::optional<int> key);
  // The right button went down on `key`.
  std::vector<KeyPaint> RightPressed(int key);
  // A key reported a left click. True for a click of its own; false for the
  // end of a drag that came back to the key it started on.
  bool TakeClick();

 private:
  std::optional<int> resting_;  // the key under the pointer while no button is held
  bool pressed_ = false;        // a move with the left button held came
  std::optional<int> start_;    // the key the left button went down on
  std::optional<int> last_;         // the key painted last in this drag
  std::optional<int> lastCleared_;  // the key cleared last by the right button
  bool dragging_ = false;       // the pointer left the start key
  bool clearing_ = false;       // the right button is held after a press on a key
};
