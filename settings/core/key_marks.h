#pragma once
// How a key button shows its key's assignment, and the keys the page treats
// apart.

#include <cstdint>

// The three looks of a key button; the numbers are the look indexes the key
// buttons use.
enum class KeyMark : int {
  Disabled = 0,  // the key is switched off: the look cut from MAIN_DISABLE
  Assigned = 1,  // the key has another function: the look cut from MAIN_SET
  Default = 2,   // the key keeps its own function: its normal look
};

// Which mark an assignment gives: KeyMarkOf (key_effect.h), from what the
// key does on the keyboard.

// The Enter key: shaped by its own mask picture.
constexpr int ENTER_KEY_INDEX = 70;

// Key indexes without a key of their own on this keyboard: their buttons are
// always hidden.
constexpr bool IsAlwaysHiddenKey(int key) { return key == 92 || key == 96 || key == 108; }
