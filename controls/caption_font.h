#pragma once
// The caption font of the module's image buttons.
//
// The controls library is linked into each module (Setting.dll, Korvex.exe),
// so each has its own setting. A module installs a provider at start-up that
// reads its own string document (controls::ReadCaptionFont does the reading);
// every image button window asks for it when it is created. Without a
// provider the font is "Arial", 14 pixels.

#include <functional>
#include <string>

namespace korvex {

struct ButtonCaptionFont {
  std::wstring face;  // empty: the platform's default face
  int height = 14;    // pixels
};

using CaptionFontProvider = std::function<ButtonCaptionFont()>;

// Replaces the module's provider (an empty one restores the default).
void SetCaptionFontProvider(CaptionFontProvider provider);
// The provider's answer, or the default.
ButtonCaptionFont CurrentCaptionFont();

}  // namespace korvex
