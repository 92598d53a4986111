#pragma once
// What a key assignment makes the key do on the keyboard, decided the way the
// device service builds the key map: a category other than 0 applies the
// function code, and a code the keyboard has no byte for (0 among them) leaves
// the key's factory function. The page marks keys and writes their labels
// from this, so a key reset to category 86 with code 0 reads as default.

#include <cstdint>

#include "settings/core/key_marks.h"
#include "store/records.h"

enum class KeyEffectKind {
  Default,    // the factory function
  Disabled,   // the key does nothing
  SingleKey,  // sends another key: `usage`
  Launch,     // starts the program in `launch`
  Macro,      // plays the macro MacroName
  Function,   // a media, Windows or other function: `function`
};

struct KeyEffect {
  KeyEffectKind kind = KeyEffectKind::Default;
  int32_t function = 0;
  uint8_t usage = 0;
};

// Category 81 reads as disabled whatever its code, as the page has always
// drawn it.
KeyEffect KeyEffectOf(const tagKEY_ASSIGN& assignment);

KeyMark KeyMarkOf(const tagKEY_ASSIGN& assignment);
