#include "controls/caption_font.h"

namespace korvex {
namespace {

// One per module: the controls library is linked into each module.
CaptionFontProvider& Provider() {
  static CaptionFontProvider provider;
  return provider;
}

}  // namespace

void SetCaptionFontProvider(CaptionFontProvider provider) { Provider() = std::move(provider); }

ButtonCaptionFont CurrentCaptionFont() {
  if (const CaptionFontProvider& provider = Provider()) return provider();
  return {L"Arial", 14};
}

}  // namespace korvex
