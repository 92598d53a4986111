#pragma once
// Which picture and caption colour an image button shows, where its caption
// goes, and what its WM_COMMAND notifications mean. Plain rules shared by the
// button classes of controls/ and tested natively.

#include <cstdint>

#include "framework/pixels/pixel_image.h"

namespace korvex::controls {

enum class Look { Normal, Hover, Pressed, Disabled, Extra };
enum class TextColour { Normal, Active, Disabled };

// What a button knows when it paints.
struct ButtonState {
  bool toggle = false;    // a click flips `selected`
  bool selected = false;  // set by toggle clicks or by the owning window
  bool pressed = false;   // the left button is held on it
  bool hover = false;     // the pointer is over it
  bool disabled = false;  // the window is disabled
};

struct LookChoice {
  Look look = Look::Normal;
  TextColour colour = TextColour::Normal;
  // With Look::Extra: which of the added pictures.
  int extraIndex = -1;
  friend bool operator==(const LookChoice&, const LookChoice&) = default;
};

// The image button and the pop-up menu's item button: a toggle button shows
// disabled, pressed while selected, else normal (never the hover look); any
// other button shows pressed while selected (normal caption colour) or held
// (active colour), hover while the pointer is over it, disabled, else
// normal.
LookChoice ChooseButtonLook(const ButtonState& state);

// The settings page's key button: as ChooseButtonLook, except that the
// normal look of a button that is not a toggle button is the added picture
// at `extraIndex` when there is one (-1 or an index past the `extraCount`
// pictures keeps the normal look).
LookChoice ChooseKeyButtonLook(const ButtonState& state, int extraIndex, int extraCount);

// Caption alignment codes: 0 left, 1 centred, 16 word-wrapped, any other
// value right-aligned. The single-line ones are vertically centred and end
// with an ellipsis when the text is too long.
enum class CaptionAlign { Left, Centre, Right, WordWrap };
CaptionAlign CaptionAlignOf(int textAlignment);

// Where the caption is drawn: the text box (when used) or the client area,
// narrowed by `indent` pixels at the left (indentFromLeft) or the right.
pixels::PixelRect CaptionRect(const pixels::PixelRect& client, bool useTextBox,
                              const pixels::PixelRect& textBox, int indent, bool indentFromLeft);

// An image button's WM_COMMAND notifications, all carrying the button's
// window in lParam (skinned buttons share control identifier 0, so the
// window handle tells them apart):
inline constexpr std::uint32_t kButtonToggledCommand = 23;   // wParam of a toggle click
inline constexpr std::uint32_t kButtonRepeatCommand = 122;   // wParam of each auto-repeat tick
inline constexpr std::uint32_t kButtonRightClickCode = 0xFF; // high word of a right click

enum class ButtonEvent {
  Click,       // left click on a button that is not a toggle button
  Toggled,     // left click on a toggle button, after `selected` flipped
  Repeat,      // auto-repeat tick while the left button is held
  RightClick,  // right button pressed
  Other,       // any other notification (double clicks are not sent)
};
ButtonEvent ButtonEventOf(std::uint32_t wParam);

}  // namespace korvex::controls
