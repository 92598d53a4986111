#include "controls/bitmap_btn.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

#include "controls/caption_font.h"
#include "controls/error_box.h"
#include "controls/pictures.h"
#include "framework/device_contexts.h"
#include "framework/module_instance.h"
#include "framework/picture_loader.h"

namespace korvex {
namespace {

using controls::ButtonState;
using controls::Look;
using controls::LookChoice;
using controls::TextColour;

void EnsureCommonControls() {
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
  }();
  (void)initialised;
}

// Captions are drawn as button captions are: "&&" shows one ampersand (key
// names are written that way), and a single "&" marks nothing visible.
UINT DrawTextFormat(int alignment) {
  constexpr UINT kSingleLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;
  switch (controls::CaptionAlignOf(alignment)) {
    case controls::CaptionAlign::Left: return DT_LEFT | kSingleLine;
    case controls::CaptionAlign::Centre: return DT_CENTER | kSingleLine;
    case controls::CaptionAlign::Right: return DT_RIGHT | kSingleLine;
    case controls::CaptionAlign::WordWrap: return DT_WORDBREAK | DT_HIDEPREFIX;
  }
  return DT_CENTER | kSingleLine;
}

pixels::PixelRect ToPixelRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const pixels::PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Sets `field` and tells whether that changed it.
template <typename T>
bool Change(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

bool LeftButtonHeld() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

// Whether `window` lies under the pointer.
bool PointerOver(HWND window) {
  POINT cursor;
  return GetCursorPos(&cursor) && WindowFromPoint(cursor) == window;
}

}  // namespace

const CPictureCut* CBitmapBtn::LookSet::Get(Look look) const {
  switch (look) {
    case Look::Normal: return &normal;
    case Look::Hover: return &hover;
    case Look::Pressed: return &pressed;
    case Look::Disabled: return &disabled;
    case Look::Extra: return nullptr;
  }
  return nullptr;
}

const CPictureCut* CBitmapBtn::LookToDraw(Look look) const {
  const CPictureCut* tinted = m_tinted ? m_tintedLooks.Get(look) : nullptr;
  return tinted && *tinted ? tinted : m_plain.Get(look);
}

CBitmapBtn::CBitmapBtn() = default;

CBitmapBtn::~CBitmapBtn() {
  // Destroyed here, while this class still handles the window's last
  // messages; the base class then finds no window.
  DestroyWindow();
}

bool CBitmapBtn::Create(HWND parent, const RECT& rect, UINT id, DWORD style) {
  const ButtonCaptionFont font = CurrentCaptionFont();
  m_fontFace = font.face;
  m_fontHeight = font.height;
  m_fontStale = true;
  return CreateControl(L"BUTTON", 0, L"", WS_CHILD | BS_OWNERDRAW | style, rect, parent, id);
}

void CBitmapBtn::SetLooks(const StatePicture& normal, const StatePicture& hover,
                          const StatePicture& pressed, const StatePicture& disabled,
                          const RECT& rect) {
  normal.CutInto(m_plain.normal, rect);
  hover.CutInto(m_plain.hover, rect);
  pressed.CutInto(m_plain.pressed, rect);
  disabled.CutInto(m_plain.disabled, rect);
  m_tintedLooks = {};
  // Styles are changed only when there is something to drop: reading them
  // is cheap, changing them is a round trip to the window server.
  auto drop = [](HWND window, int which, LONG_PTR bits) {
    const LONG_PTR style = GetWindowLongPtrW(window, which);
    if (style & bits) SetWindowLongPtrW(window, which, style & ~bits);
  };
  if (HWND window = Handle()) {
    drop(window, GWL_STYLE, WS_BORDER | WS_TABSTOP);
    drop(window, GWL_EXSTYLE, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
  }
  Repaint();
}

void CBitmapBtn::TintPictures(BYTE red, BYTE green, BYTE blue) {
  // Normal and disabled show the same tinted picture, as do hover and
  // pressed. An empty plain look leaves its tinted looks as they were.
  if (CPictureCut tinted = TintedLook(m_plain.normal, red, green, blue)) {
    m_tintedLooks.normal = tinted;
    m_tintedLooks.disabled = std::move(tinted);
  }
  if (CPictureCut tinted = TintedLook(m_plain.hover, red, green, blue)) {
    m_tintedLooks.hover = tinted;
    m_tintedLooks.pressed = std::move(tinted);
  }
  Repaint();
}

void CBitmapBtn::SetTinted(bool tinted) {
  if (Change(m_tinted, tinted)) Repaint();
}

bool CBitmapBtn::SetWindowMask(const std::wstring& path) {
  if (CDibSection mask = LoadPicturePixels(path.c_str())) m_mask = std::move(mask);
  if (SetWindowShape(Handle(), BitmapToRegion(m_mask.View()))) return true;
  ShowErrorBox(Handle() ? GetParent(Handle()) : nullptr);
  return false;
}

void CBitmapBtn::SetSelected(bool selected) {
  if (Change(m_selected, selected)) Repaint();
}

void CBitmapBtn::SetAutoRepeat(bool autoRepeat, UINT intervalMs) {
  m_autoRepeat = autoRepeat;
  m_repeatInterval = intervalMs;
}

void CBitmapBtn::SetCaption(const std::wstring& text, bool indentFromLeft, int indent) {
  if (text == m_caption && indent == m_textIndent) return;
  m_caption = text;
  m_textIndent = indent;
  m_indentFromLeft = indentFromLeft;
  Repaint();
}

void CBitmapBtn::SetTextAlignment(int alignment) {
  if (Change(m_textAlignment, alignment)) Repaint();
}

void CBitmapBtn::SetFontFace(const std::wstring& face) {
  if (Change(m_fontFace, face)) FontChanged();
}

void CBitmapBtn::SetFontHeight(int height) {
  if (Change(m_fontHeight, height)) FontChanged();
}

void CBitmapBtn::SetFontWeight(int weight) {
  if (Change(m_fontWeight, weight)) FontChanged();
}

void CBitmapBtn::FontChanged() {
  m_fontStale = true;
  Repaint();
}

void CBitmapBtn::SetTextColours(COLORREF normal, COLORREF active, COLORREF disabled) {
  m_normalTextColour = normal;
  m_activeTextColour = active;
  m_disabledTextColour = disabled;
  Repaint();
}

void CBitmapBtn::SetNormalTextColour(COLORREF colour) {
  SetTextColours(colour, m_activeTextColour, m_disabledTextColour);
}

void CBitmapBtn::SetActiveTextColour(COLORREF colour) {
  SetTextColours(m_normalTextColour, colour, m_disabledTextColour);
}

void CBitmapBtn::SetTextBox(const RECT& box) {
  m_textBox = box;
  Repaint();
}

void CBitmapBtn::UseTextBox(bool use) {
  m_useTextBox = use;
  Repaint();
}

void CBitmapBtn::SetSwatch(COLORREF colour, const RECT& rect) {
  m_swatchColour = colour;
  m_swatchRect = rect;
  m_showSwatch = true;
  Repaint();
}

// The tool tip's window is made when it is first needed (the pointer comes
// over the button, or someone asks for it): a top-level window costs
// milliseconds to make, and most buttons of a page are never pointed at.
// It then takes the text and state set before.
void CBitmapBtn::EnsureToolTip() {
  if (m_toolTip || !Handle()) return;
  EnsureCommonControls();
  m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                              nullptr, ModuleInstance(), nullptr);
  if (!m_toolTip) return;
  // Silent until a text is set.
  SendMessageW(m_toolTip, TTM_ACTIVATE, FALSE, 0);
  if (m_toolTipText) ApplyToolTip();
}

void CBitmapBtn::ApplyToolTip() {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND;  // the tool is the whole button
  tool.hwnd = GetParent(Handle());
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = const_cast<wchar_t*>(m_toolTipText->c_str());
  const bool hasTool = SendMessageW(m_toolTip, TTM_GETTOOLCOUNT, 0, 0) > 0;
  SendMessageW(m_toolTip, hasTool ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
               reinterpret_cast<LPARAM>(&tool));
  SendMessageW(m_toolTip, TTM_ACTIVATE, ToolTipMayShow(), 0);
}

void CBitmapBtn::OnPointer(controls::PointerEvent event, bool leftDown) {
  HWND window = Handle();
  if (!window) return;
  const bool hoverBefore = m_pointer.Hover();
  controls::PointerFacts facts;
  facts.over = PointerOver(window);
  facts.leftDown = leftDown;
  facts.captured = GetCapture() == window;
  facts.canHover = GetActiveWindow() && (GetWindow(window, GW_OWNER) || GetParent(window));
  const controls::PointerActions actions = m_pointer.On(event, facts);
  if (actions.takeCapture) {
    // The platform's leave notice backs the capture up: a pointer that
    // leaves for a place where no move reaches the button (outside every
    // window of the desktop under some window systems, or after another
    // window took the capture) still ends the hover.
    SetCapture(window);
    TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, window, 0};
    TrackMouseEvent(&leave);
  }
  if (actions.releaseCapture && GetCapture() == window) ReleaseCapture();
  if (actions.repaint) Repaint();
  if (m_toolTip && actions.hideToolTip) SendMessageW(m_toolTip, TTM_POP, 0, 0);
  if (m_toolTip && m_toolTipText && actions.toolTipChanged)
    SendMessageW(m_toolTip, TTM_ACTIVATE, ToolTipMayShow(), 0);
  if (m_hoverHandler && m_pointer.Hover() != hoverBefore) m_hoverHandler(m_pointer.Hover());
}

void CBitmapBtn::SetToolTip(const std::wstring& text) {
  // An empty tip shows nothing: its window waits for a text, or for the
  // pointer. A page of a hundred keys without tips then starts without a
  // hundred tool tip windows.
  if (text.empty() && !m_toolTip && !m_toolTipText) return;
  m_toolTipText = text;
  m_pointer.EnableToolTip(true);
  if (m_toolTip) ApplyToolTip();
}

void CBitmapBtn::EnableToolTip(bool active) {
  if (!m_toolTipText) return;  // no tool to switch
  m_pointer.EnableToolTip(active);
  if (m_toolTip) SendMessageW(m_toolTip, TTM_ACTIVATE, ToolTipMayShow(), 0);
}

HWND CBitmapBtn::ToolTip() {
  EnsureToolTip();
  return m_toolTip;
}

bool CBitmapBtn::PreTranslateMessage(MSG& msg) {
  if (msg.hwnd == Handle() && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
    EnsureToolTip();
    if (m_toolTip) SendMessageW(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  return false;
}

LookChoice CBitmapBtn::ChooseLook(const ButtonState& state) const {
  return controls::ChooseButtonLook(state);
}

const CPictureCut* CBitmapBtn::ExtraLook(int) const { return nullptr; }

void CBitmapBtn::DrawDecorations(HDC, RECT&) {}

void CBitmapBtn::Repaint() {
  // A hidden button (or one on a hidden dialog that is still being built)
  // is painted whole when it shows.
  if (Handle() && IsWindowVisible(Handle())) InvalidateRect(Handle(), nullptr, FALSE);
}

ButtonState CBitmapBtn::State(bool pressed) const {
  ButtonState state;
  state.toggle = m_toggle;
  state.selected = m_selected;
  state.pressed = pressed;
  state.hover = m_pointer.Hover();
  state.disabled = Handle() && !IsWindowEnabled(Handle());
  return state;
}

COLORREF CBitmapBtn::CaptionColour(TextColour colour) const {
  switch (colour) {
    case TextColour::Normal: return m_normalTextColour;
    case TextColour::Active: return m_activeTextColour;
    case TextColour::Disabled: return m_disabledTextColour;
  }
  return m_normalTextColour;
}

HFONT CBitmapBtn::CaptionFontObject() {
  if (m_fontStale || !m_font) {
    m_font = SharedCaptionFont(m_fontFace, m_fontHeight, m_fontWeight);
    m_fontStale = false;
  }
  return *m_font;
}

void CBitmapBtn::Draw(HDC target, bool pressed) {
  RECT client;
  if (!Handle() || !GetClientRect(Handle(), &client) || client.right <= 0 || client.bottom <= 0)
    return;
  const LookChoice choice = ChooseLook(State(pressed));
  const CPictureCut* look =
      choice.look == Look::Extra ? ExtraLook(choice.extraIndex) : LookToDraw(choice.look);

  // Everything is put together off screen and copied to the button at once.
  CMemoryDC surface(target);
  CBitmap canvas(CreateCompatibleBitmap(target, client.right, client.bottom));
  if (!surface || !canvas) return;
  CSelectObject selectCanvas(surface, canvas);
  DrawLook(surface, look, client);
  RECT captionRect = ToRect(controls::CaptionRect(ToPixelRect(client), m_useTextBox,
                                                  ToPixelRect(m_textBox), m_textIndent,
                                                  m_indentFromLeft));
  DrawDecorations(surface, captionRect);
  if (!m_caption.empty()) {
    DrawCaption(surface, captionRect, CaptionColour(choice.colour));
  } else if (m_showSwatch) {
    CBrush fill(CreateSolidBrush(m_swatchColour));
    CSelectObject selectFill(surface, fill);
    Rectangle(surface, m_swatchRect.left, m_swatchRect.top, m_swatchRect.right,
              m_swatchRect.bottom);
  }
  BitBlt(target, 0, 0, client.right, client.bottom, surface, 0, 0, SRCCOPY);
}

void CBitmapBtn::DrawLook(HDC dc, const CPictureCut* look, const RECT& client) {
  if (!look || !*look) {
    FillPlain(dc, client, kPlainFace);
    return;
  }
  if (look->Width() < client.right || look->Height() < client.bottom)
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  look->Draw(dc, 0, 0);
}

void CBitmapBtn::DrawCaption(HDC dc, const RECT& rect, COLORREF colour) {
  CSelectObject selectFont(dc, CaptionFontObject());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT box = rect;
  DrawTextW(dc, m_caption.c_str(), static_cast<int>(m_caption.size()), &box,
            DrawTextFormat(m_textAlignment));
}

void CBitmapBtn::OnMouseMove(WPARAM keys, LPARAM position) {
  DestructionGuard guard(this);
  DefaultProc(WM_MOUSEMOVE, keys, position);
  if (guard.Destroyed() || !Handle()) return;
  // The rules ask where the pointer is now, not where the message says: a
  // move can arrive late (one the platform made up when a window under the
  // pointer went away).
  OnPointer(controls::PointerEvent::Move, (keys & MK_LBUTTON) != 0);
  POINT screen{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  ClientToScreen(Handle(), &screen);
  if (HWND parent = GetParent(Handle())) PostMessageW(parent, WM_MOUSEMOVE, keys, MAKELPARAM(screen.x, screen.y));
}

LRESULT CBitmapBtn::OnLeftButtonDown(UINT, WPARAM wParam, LPARAM lParam) {
  HWND window = Handle();
  HWND focusTarget = GetWindow(window, GW_OWNER);
  if (!focusTarget) focusTarget = GetParent(window);
  if (focusTarget && focusTarget != GetActiveWindow()) SetFocus(focusTarget);
  if (m_autoRepeat) SetTimer(REPEAT_TIMER, m_repeatInterval);
  m_pressStarted = true;
  OnPointer(controls::PointerEvent::Press, true);
  // A double click is a second press: the platform would otherwise report
  // it as a double-click notification that no parent listens to.
  return DefaultProc(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CBitmapBtn::OnLeftButtonUp(WPARAM wParam, LPARAM lParam) {
  KillTimer(REPEAT_TIMER);
  const bool pressStarted = std::exchange(m_pressStarted, false);
  if (!m_toggle) return DefaultProc(WM_LBUTTONUP, wParam, lParam);

  // A toggle button ends the platform's pressed state and capture without
  // its click notification, and sends its own.
  HWND window = Handle();
  DestructionGuard guard(this);
  SendMessageW(window, BM_SETSTATE, FALSE, 0);
  if (guard.Destroyed()) return 0;
  RECT client;
  GetClientRect(window, &client);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (GetCapture() == window) ReleaseCapture();
  if (guard.Destroyed() || !pressStarted || !PtInRect(&client, point)) return 0;
  m_selected = !m_selected;
  Repaint();
  SendMessageW(GetParent(window), WM_COMMAND, controls::kButtonToggledCommand,
               reinterpret_cast<LPARAM>(window));
  return 0;
}

LRESULT CBitmapBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return OnLeftButtonDown(message, wParam, lParam);
    case WM_LBUTTONUP:
      return OnLeftButtonUp(wParam, lParam);
    case WM_RBUTTONDOWN: {
      OnPointer(controls::PointerEvent::Press, LeftButtonHeld());
      HWND window = Handle();
      DestructionGuard guard(this);
      const UINT id = static_cast<UINT>(GetDlgCtrlID(window));
      SendMessageW(GetParent(window), WM_COMMAND,
                   MAKEWPARAM(id, controls::kButtonRightClickCode),
                   reinterpret_cast<LPARAM>(window));
      if (guard.Destroyed()) return 0;
      return DefaultProc(message, wParam, lParam);
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      return 0;  // the keyboard never presses an image button
    case WM_TIMER:
      if (wParam == REPEAT_TIMER) {
        PostMessageW(GetParent(Handle()), WM_COMMAND, controls::kButtonRepeatCommand,
                     reinterpret_cast<LPARAM>(Handle()));
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      OnPointer(controls::PointerEvent::FocusLost, LeftButtonHeld());
      break;
    case WM_CAPTURECHANGED:
      // Another window took the pointer (or the platform let it go after a
      // click); the button's own capture changing hands is no loss.
      if (reinterpret_cast<HWND>(lParam) != Handle())
        OnPointer(controls::PointerEvent::CaptureLost, LeftButtonHeld());
      break;
    case WM_MOUSELEAVE:
      OnPointer(controls::PointerEvent::LeaveNotice, LeftButtonHeld());
      return 0;
    case WM_DESTROY:
      KillTimer(REPEAT_TIMER);
      if (m_toolTip) ::DestroyWindow(std::exchange(m_toolTip, nullptr));
      break;
    default:
      break;
  }
  return CWindow::WindowProc(message, wParam, lParam);
}

bool CBitmapBtn::OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      Draw(item->hDC, (item->itemState & ODS_SELECTED) != 0);
      result = TRUE;
      return true;
    }
    case WM_COMMAND: {
      if (!m_commandHandler) return false;
      // The handler may delete this button, and with it the handler.
      const CommandHandler handler = m_commandHandler;
      handler(controls::ButtonEventOf(static_cast<std::uint32_t>(wParam)));
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace korvex
