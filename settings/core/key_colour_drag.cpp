#include "settings/core/key_colour_drag.h"

std::vector<KeyPaint> CKeyColourDrag::Moved(bool left, bool right, std::optional<int> key) {
  std::vector<KeyPaint> paints;
  if (!right) {
    clearing_ = false;
    lastCleared_.reset();
  }
  if (!left) {
    // Moves are posted: the button came up after every move that held it.
    start_.reset();
    last_.reset();
    dragging_ = false;
    resting_ = key;
    pressed_ = false;
  } else if (!pressed_) {
    // The button went down on the key the pointer rested on, even when the
    // first move that tells of it is off that key already.
    pressed_ = true;
    start_ = resting_ ? resting_ : key;
  }
  if (right && clearing_ && key && key != lastCleared_) {
    paints.push_back({*key, true});
    lastCleared_ = key;
  }
  if (!left || !key) return paints;
  if (!start_) {
    start_ = key;
    return paints;
  }
  if (!dragging_ && key == start_) return paints;
  if (!dragging_) {
    dragging_ = true;
    paints.push_back({*start_, false});
    last_ = start_;
  }
  if (key != last_) {
    paints.push_back({*key, false});
    last_ = key;
  }
  return paints;
}

std::vector<KeyPaint> CKeyColourDrag::RightPressed(int key) {
  clearing_ = true;
  lastCleared_ = key;
  return {{key, true}};
}

bool CKeyColourDrag::TakeClick() {
  const bool ownClick = !dragging_;
  dragging_ = false;
  start_.reset();
  last_.reset();
  pressed_ = false;
  return ownClick;
}
