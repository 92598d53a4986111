/*
 * Holds stateless decision functions for the image buttons. They choose the look and caption
 * colour to paint, where the caption goes, and which event a WM_COMMAND wParam stands for. Button
 * classes call them on each paint or notification.
 */
#include "controls/core/button_looks.h"

namespace korvex::controls {

LookChoice ChooseButtonLook(const ButtonState& s) {
  // A toggle button checks disabled first and ignores hover and holding, so a disabled toggle
  // never looks pressed, even while selected.
  if (s.toggle) {
    if (s.disabled) return {Look::Disabled, TextColour::Disabled};
    if (s.selected) return {Look::Pressed, TextColour::Active};
    return {Look::Normal, TextColour::Normal};
  }
  // The order sets the priority: selected beats held, held beats hover, and hover beats disabled.
  if (s.selected) return {Look::Pressed, TextColour::Normal};
  if (s.pressed) return {Look::Pressed, TextColour::Active};
  if (s.hover) return {Look::Hover, TextColour::Active};
  if (s.disabled) return {Look::Disabled, TextColour::Disabled};
  return {Look::Normal, TextColour::Normal};
}

LookChoice ChooseKeyButtonLook(const ButtonState& s, int extraIndex, int extraCount) {
  LookChoice choice = ChooseButtonLook(s);
  // Example: with extraCount 2 and extraIndex 1, an idle button shows Extra picture 1, while a
  // hovered one keeps Hover.
  if (!s.toggle && choice.look == Look::Normal && extraIndex >= 0 && extraIndex < extraCount)
    return {Look::Extra, TextColour::Normal, extraIndex};
  return choice;
}

CaptionAlign CaptionAlignOf(int textAlignment) {
  switch (textAlignment) {
    case 0: return CaptionAlign::Left;
    case 1: return CaptionAlign::Centre;
    case 16: return CaptionAlign::WordWrap;
    default: return CaptionAlign::Right;
  }
}

pixels::PixelRect CaptionRect(const pixels::PixelRect& client, bool useTextBox,
                              const pixels::PixelRect& textBox, int indent, bool indentFromLeft) {
  pixels::PixelRect rect = useTextBox ? textBox : client;
  if (indentFromLeft)
    rect.left += indent;
  else
    rect.right -= indent;
  return rect;
}

ButtonEvent ButtonEventOf(std::uint32_t wParam) {
  const std::uint32_t code = (wParam >> 16) & 0xFFFF;
  if (code == kButtonRightClickCode) return ButtonEvent::RightClick;
  // These compare the whole wParam, whose high word is 0, so they must come before the plain-click
  // test on code 0.
  if (wParam == kButtonToggledCommand) return ButtonEvent::Toggled;
  if (wParam == kButtonRepeatCommand) return ButtonEvent::Repeat;
  if (code == 0) return ButtonEvent::Click;  // the platform's click notification
  return ButtonEvent::Other;
}

}  // namespace korvex::controls
