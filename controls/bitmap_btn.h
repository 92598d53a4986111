#pragma once
// CBitmapBtn: the image button of every skinned window of the settings
// library and the main program.
//
// An owner-drawn push button that shows one of its pictures (normal, hover,
// pressed, disabled, each cut from the dialog's skin pictures) with an
// optional caption, a colour swatch, or a tinted copy of its pictures, and
// tells its parent about clicks:
//
//   WM_COMMAND wParam                         when
//   0 (identifier 0, the click notification)  left click on a plain button
//   23  (kButtonToggledCommand)               left click on a toggle button,
//                                             after `selected` flipped
//   122 (kButtonRepeatCommand)                every repeat interval while the
//                                             left button is held (auto-repeat)
//   identifier | 0xFF << 16                   right button pressed
//
// lParam is always the button's window: skinned buttons share identifier 0,
// so parents tell them apart by handle. ButtonEventOf (controls/core/
// button_looks.h) names the four. A framework parent also reflects the
// notification to the button, which hands it to the handler its owner set
// with SetCommandHandler; no parent needs a chain of handle comparisons.
// Every mouse move over the button is also posted to the parent as
// WM_MOUSEMOVE with the pointer in screen coordinates.
//
// The keyboard never presses an image button (key messages are swallowed),
// and a double click counts as a second click.
//
// The button paints itself when its parent is a framework window (which
// reflects WM_DRAWITEM to it). The button's owner may delete it from inside
// the handler of one of its notifications. The destructor destroys the
// window.
//
// The main program uses the same class with only the plain pictures: it sets
// no tint, swatch or text box.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "controls/caption_font.h"
#include "controls/core/button_looks.h"
#include "controls/core/button_pointer.h"
#include "controls/pictures.h"
#include "framework/dib_section.h"
#include "framework/gdi_objects.h"
#include "framework/window.h"

namespace korvex {

using controls::ButtonEvent;

// The timer of the auto-repeat.
inline constexpr UINT_PTR REPEAT_TIMER = 256;

class CBitmapBtn : public CWindow {
 public:
  CBitmapBtn();
  ~CBitmapBtn() override;

  // Creates the button window: a child of `parent` at `rect` (parent client
  // coordinates), owner-drawn, no caption, with `style` added (WS_VISIBLE by
  // default). The caption font face and height come from the module's
  // caption font (controls/caption_font.h).
  bool Create(HWND parent, const RECT& rect, UINT id = 0, DWORD style = WS_VISIBLE);

  // --- Pictures --------------------------------------------------------------
  // Cuts the four looks out of the state pictures at `rect` into the plain
  // set (shared pictures are referenced, bitmaps copied: controls/
  // pictures.h) and drops the border and tab-stop styles. The tinted set is
  // the plain set again until the next TintPictures. A null picture leaves
  // that look empty: the button then shows a plain face for that state (a
  // graphite fill in a light frame), so a skin that lost its pictures still
  // shows where its buttons are. Where a look is smaller than the button
  // (cut at the picture's edge) the rest is black.
  void SetLooks(const StatePicture& normal, const StatePicture& hover,
                const StatePicture& pressed, const StatePicture& disabled, const RECT& rect);
  // Recolours the tinted set for a key colour (TintedLook): the normal and
  // disabled looks from the plain normal look, the hover and pressed looks
  // from the plain hover look. Only now are tinted pictures made; before the
  // first call the tinted set draws the plain looks. Repaints.
  void TintPictures(BYTE red, BYTE green, BYTE blue);
  // Draw from the tinted set instead of the plain set. Repaints on change.
  void SetTinted(bool tinted);
  bool Tinted() const { return m_tinted; }
  // Shapes the window by a mask picture: every pixel that is not pure white
  // is inside. Shows the "error" box (controls/error_box.h) and returns false
  // when no region results or the window refuses it; the button then stays
  // rectangular.
  bool SetWindowMask(const std::wstring& path);

  // --- State -----------------------------------------------------------------
  void SetToggle(bool toggle) { m_toggle = toggle; }
  bool IsToggle() const { return m_toggle; }
  // Drawn with the pressed look while set. Repaints on change.
  void SetSelected(bool selected);
  bool Selected() const { return m_selected; }
  bool Hover() const { return m_pointer.Hover(); }
  // While the left button is held, send kButtonRepeatCommand every
  // `intervalMs` milliseconds.
  void SetAutoRepeat(bool autoRepeat, UINT intervalMs = 100);

  // --- Caption ---------------------------------------------------------------
  // Stores text, indent and side and repaints when the text or the indent
  // differs from what is set.
  void SetCaption(const std::wstring& text, bool indentFromLeft = true, int indent = 0);
  const std::wstring& Caption() const { return m_caption; }
  // 0 left, 1 centred (default), 16 word-wrapped, any other value right.
  void SetTextAlignment(int alignment);
  void SetFontFace(const std::wstring& face);
  void SetFontHeight(int height);
  void SetFontWeight(int weight);
  const std::wstring& FontFace() const { return m_fontFace; }
  int FontHeight() const { return m_fontHeight; }
  // Caption colours: normal look; hover, pressed and toggled-on looks;
  // disabled look. Defaults white, white, (128, 128, 128).
  void SetTextColours(COLORREF normal, COLORREF active, COLORREF disabled);
  void SetNormalTextColour(COLORREF colour);
  void SetActiveTextColour(COLORREF colour);
  // Draw the caption in `box` (client coordinates) instead of the client
  // area.
  void SetTextBox(const RECT& box);
  void UseTextBox(bool use);

  // --- Swatch ----------------------------------------------------------------
  // A square of `colour` in `rect`, outlined with the DC's pen; drawn only
  // when the button has no caption. Repaints.
  void SetSwatch(COLORREF colour, const RECT& rect);

  // --- Tool tip --------------------------------------------------------------
  // Gives the tool tip a tool covering the button with this text and
  // activates it. The tool tip's window is made on first use: when the
  // pointer first comes over the button, or by ToolTip().
  void SetToolTip(const std::wstring& text);
  // Activates or deactivates the tool tip (nothing when it has no text).
  void EnableToolTip(bool active);
  // The tool tip's window, made now if it was not yet.
  HWND ToolTip();

  // --- Notifications -----------------------------------------------------------
  // Called with each of this button's notifications that reaches a
  // framework parent, in place of the parent's OnCommand. The handler may
  // delete the button.
  using CommandHandler = std::function<void(ButtonEvent)>;
  void SetCommandHandler(CommandHandler handler) { m_commandHandler = std::move(handler); }
  // Called with true when the hover starts (the pointer came over the
  // button) and with false when it ends, after the look has changed. The
  // handler must not delete the button.
  using HoverHandler = std::function<void(bool hover)>;
  void SetHoverHandler(HoverHandler handler) { m_hoverHandler = std::move(handler); }

  // Relays mouse messages to the tool tip (creating it on first use).
  bool PreTranslateMessage(MSG& msg) override;

 protected:
  // The look for a state; the derived buttons have their own tables.
  virtual controls::LookChoice ChooseLook(const controls::ButtonState& state) const;
  // The picture of Look::Extra (none here).
  virtual const CPictureCut* ExtraLook(int index) const;
  // Draws what a derived button adds over the look (an icon) before the
  // caption and may move the caption's rectangle.
  virtual void DrawDecorations(HDC dc, RECT& captionRect);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Repaints the whole button now.
  void Repaint();
  // The state the look is chosen from.
  controls::ButtonState State(bool pressed) const;

 private:
  struct LookSet {
    CPictureCut normal, hover, pressed, disabled;
    const CPictureCut* Get(controls::Look look) const;
  };
  // The look drawn for `look` from the plain or the tinted set.
  const CPictureCut* LookToDraw(controls::Look look) const;

  void Draw(HDC dc, bool pressed);
  // The look, or the plain face when it has no picture, over the client
  // area.
  void DrawLook(HDC dc, const CPictureCut* look, const RECT& client);
  void DrawCaption(HDC dc, const RECT& client, COLORREF colour);
  COLORREF CaptionColour(controls::TextColour colour) const;
  HFONT CaptionFontObject();
  void FontChanged();
  void EnsureToolTip();
  // Hands the tool tip window the text and state set.
  void ApplyToolTip();
  // Whether the tool tip may show now (controls::ButtonPointer).
  BOOL ToolTipMayShow() const { return m_pointer.ToolTipMayShow(); }
  // Feeds a pointer event to the hover rules with what the platform says
  // now, and carries out their answer.
  void OnPointer(controls::PointerEvent event, bool leftDown);
  void OnMouseMove(WPARAM keys, LPARAM position);
  LRESULT OnLeftButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnLeftButtonUp(WPARAM wParam, LPARAM lParam);

  LookSet m_plain;
  // Tinted pictures made by TintPictures; an empty one draws the plain look.
  LookSet m_tintedLooks;
  CDibSection m_mask;
  bool m_selected = false;
  bool m_toggle = false;
  bool m_tinted = false;
  // Hover, capture and the tool tip's hold-back.
  controls::ButtonPointer m_pointer;
  // The left button went down on this button (and has not come up yet).
  bool m_pressStarted = false;
  std::wstring m_caption;
  std::wstring m_fontFace = L"Arial";
  int m_fontHeight = 14;
  int m_fontWeight = 500;
  SharedFont m_font;
  bool m_fontStale = true;
  int m_textAlignment = 1;
  int m_textIndent = 0;
  bool m_indentFromLeft = true;
  bool m_useTextBox = false;
  RECT m_textBox{};
  COLORREF m_normalTextColour = RGB(255, 255, 255);
  COLORREF m_activeTextColour = RGB(255, 255, 255);
  COLORREF m_disabledTextColour = RGB(128, 128, 128);
  bool m_showSwatch = false;
  COLORREF m_swatchColour = 0;
  RECT m_swatchRect{};
  bool m_autoRepeat = false;
  UINT m_repeatInterval = 100;
  HWND m_toolTip = nullptr;
  // The tool's text once one was set (also an empty one set over a text).
  std::optional<std::wstring> m_toolTipText;
  CommandHandler m_commandHandler;
  HoverHandler m_hoverHandler;
};

}  // namespace korvex
