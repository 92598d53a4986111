#pragma once
// The caption font of the module's image buttons.
//
// The controls library is linked into each module (Setting.dll, Korvex.exe),
// so each has its own setting. A module installs a provider at start-up that
// reads its own string document (controls::ReadCaptionFont does the reading);
// every image button window asks for it when it is created. Without a
// provider the font is "Arial", 14 pixels.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/gdi_objects.h"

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

// The font that draws captions of this face, height (pixels) and weight,
// shared by every button that asks for the same three: a page of a hundred
// keys holds a few fonts rather than a hundred. The font lives as long as a
// button holds it. Buttons ask on their own (user-interface) thread.
using SharedFont = std::shared_ptr<const CFont>;
SharedFont SharedCaptionFont(const std::wstring& face, int height, int weight);

}  // namespace korvex
