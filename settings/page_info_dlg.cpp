#include "settings/page_info_dlg.h"

#include <string>

#include "controls/pictures.h"
#include "framework/device_contexts.h"
#include "framework/offscreen_paint.h"
#include "service/hid_messages.h"
#include "service/window_names.h"
#include "settings/core/page_messages.h"
#include "settings/core/settings_menu.h"
#include "settings/setting_resources.h"
#include "xml/wide_text.h"

namespace {

// The page's one text of its own: the lighting title over the keyboard.
constexpr RECT kLightingTitleRect{55, 260, 255, 278};
// The function label's caption starts this far from its left edge.
constexpr int kFunctionLabelIndent = 5;
// How far past a key button the pointer still counts as over the keyboard:
// the gap between two keys (4 pixels in the skin), with a pixel to spare.
constexpr int kKeyGapReach = 3;

using korvex::Wide;

}  // namespace

CPageInfoDlg::CPageInfoDlg(CSkinFiles& skin, std::filesystem::path dataFolder, HWND host)
    : CDialog(IDD_PAGE_INFO),
      skin_(skin),
      host_(host),
      controls_(skin),
      questions_(skin, *this),
      editors_(skin, *this),
      files_(dataFolder),
      controller_(PageSeams{*this, editors_, desktop_, shell_, questions_, files_, layout_}, skin, std::move(dataFolder)) {}

CPageInfoDlg::~CPageInfoDlg() {
  menu_.reset();
  DestroyWindow();
}

bool CPageInfoDlg::Create() { return CreateModeless(host_); }

void CPageInfoDlg::SetNeighbourDevices(std::u16string_view previous, std::u16string_view next) {
  controller_.SetNeighbourDevices(previous, next);
  if (Handle()) controller_.RefreshKeyMarks();
}

BOOL CPageInfoDlg::OnInitDialog() {
  // The service finds the page by this name below the main window.
  SetText(Wide(SETTINGS_PAGE_NAME).c_str());
  controller_.Initialise();
  return TRUE;
}

// Escape and Return would end the page as a dialog: they are swallowed
// before the dialog keys see them.
bool CPageInfoDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) return true;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CPageInfoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto painted = korvex::PaintWholeClient(Handle(), message, [this](HDC dc) { Paint(dc); })) return *painted;
  switch (message) {
    case WM_HID_PROFILE_INDEX:
      controller_.OnServiceProfileIndex(static_cast<intptr_t>(lParam));
      return 0;
    case WM_HID_SPECIAL_STATE:
      return 0;
    case WM_HID_LIGHT_EFFECT:
    case WM_HID_LIGHT_DIRECTION:
    case WM_HID_LIGHT_BRIGHTNESS:
      controller_.OnKeyboardLighting(message, wParam, static_cast<intptr_t>(lParam));
      return 0;
    case WM_HID_APPLY_LIGHTING:
      controller_.OnLightingApply();
      return 0;
    case WM_KEY_ASSIGNED:
      controller_.OnKeyAssigned(wParam);
      return 0;
    case WM_RECORDING_STATE:
      controller_.OnRecordingState(wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a quick second press drags as well
      if (controller_.OnPageMouseDown()) {
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(Handle(), &point);
        DragHost(MAKELPARAM(point.x, point.y));
      }
      return 0;
    case WM_MOUSEMOVE:
      OnPointerMove();
      break;
    case WM_MOUSELEAVE:
      controller_.OnPointerMoved(PointerOverKeyboard());
      return 0;
    case WM_NCLBUTTONDOWN:
      if (wParam != HTCAPTION) break;
      DragHost(lParam);
      return 0;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// The main window moves as if its caption were dragged.
void CPageInfoDlg::DragHost(LPARAM screenPoint) {
  ReleaseCapture();
  PostMessageW(host_, WM_NCLBUTTONDOWN, HTCAPTION, screenPoint);
}

bool CPageInfoDlg::PointerOverKeyboard() const {
  POINT point{};
  if (!GetCursorPos(&point)) return false;
  const HWND under = WindowFromPoint(point);
  if (under != Handle() && GetParent(under) != Handle()) return false;  // another window covers the page
  ScreenToClient(Handle(), &point);
  for (const RECT& place : keyboardArea_)
    if (PtInRect(&place, point)) return true;
  return false;
}

// Moves reach the page from its background and from every button over it
// (in other coordinates: the pointer is asked where it is). Over the
// background the page asks to hear when the pointer leaves it, since a
// pointer that jumps off the window from a gap between keys sends no move.
void CPageInfoDlg::OnPointerMove() {
  POINT point{};
  if (GetCursorPos(&point) && WindowFromPoint(point) == Handle()) {
    TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&leave);
  }
  controller_.OnPointerMoved(PointerOverKeyboard());
}

void CPageInfoDlg::OnClick(const PageClick& click) {
  switch (click.kind) {
    case PageClick::Kind::Command:
      controller_.OnButton(click.command);
      break;
    case PageClick::Kind::Profile:
      controller_.OnProfileButton(click.index);
      break;
    case PageClick::Kind::Key:
      controller_.OnKeyButton(click.index);
      break;
  }
}

void CPageInfoDlg::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  korvex::COffscreenPaint paint(target, client);
  const HDC dc = paint.Dc();
  if (HBITMAP background = controls_.Background()) {
    // Stretched over the client area (which the mask normally sized to the
    // picture, so that this is a plain copy).
    const SIZE size = korvex::BitmapSize(background);
    korvex::CMemoryDC source(dc);
    korvex::CSelectObject select(source, background);
    if (size.cx == client.right && size.cy == client.bottom) {
      BitBlt(dc, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
    } else {
      SetStretchBltMode(dc, HALFTONE);
      StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, size.cx, size.cy, SRCCOPY);
    }
  } else {
    korvex::FillPlain(dc, client);  // a skin without its background
  }
  // A cell height, as for the skin's captions: the text's rectangle is 18 high.
  korvex::CFont font(CreateFontW(16, 0, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Arial"));
  korvex::CSelectObject select(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  const std::wstring title = Wide(skin_.Text(u"MAIN", u"LIGHTING"));
  RECT rect = kLightingTitleRect;
  DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &rect, DT_LEFT | DT_NOPREFIX);
}

// ---- What the controller shows ----

void CPageInfoDlg::BuildSkin() {
  controls_.Build(Handle(), [this](const PageClick& click) { OnClick(click); });
  keyboardArea_.clear();
  for (int key = 0; key < KEY_COUNT; ++key) {
    korvex::CBitmapBtnEx& button = controls_.Key(key);
    button.SetHoverHandler([this, key](bool hover) { controller_.OnKeyHover(key, hover, PointerOverKeyboard()); });
    if (IsAlwaysHiddenKey(key)) continue;
    RECT place{};
    GetWindowRect(button.Handle(), &place);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
    InflateRect(&place, kKeyGapReach, kKeyGapReach);
    keyboardArea_.push_back(place);
  }
}

void CPageInfoDlg::EnableKeys(bool enable, int selectedKey) {
  for (int key = 0; key < KEY_COUNT; ++key) EnableWindow(controls_.Key(key).Handle(), enable);
  if (selectedKey >= 0 && selectedKey < KEY_COUNT) controls_.Key(selectedKey).SetSelected(false);
}

void CPageInfoDlg::ShowKeys(bool show) {
  for (int key = 0; key < KEY_COUNT; ++key)
    if (!IsAlwaysHiddenKey(key)) ShowWindow(controls_.Key(key).Handle(), show ? SW_SHOW : SW_HIDE);
}

void CPageInfoDlg::ShowKeyMark(int key, KeyMark mark) { controls_.Key(key).SetExtraPicture(static_cast<int>(mark)); }

// The window text carries the caption too, for screen readers (and the
// tests, which read windows' texts).
void CPageInfoDlg::ShowKeyLabels(std::u16string_view key, std::u16string_view function) {
  auto show = [](korvex::CBitmapBtn& label, std::u16string_view text, int indent) {
    const std::wstring caption = Wide(text);
    label.SetCaption(caption, true, indent);
    SetWindowTextW(label.Handle(), caption.c_str());
  };
  show(controls_.Command(PageButton::KeyLabel), key, 0);
  show(controls_.Command(PageButton::FunctionLabel), function, kFunctionLabelIndent);
}

void CPageInfoDlg::SelectProfileButton(int position) {
  for (int p = 0; p < PROFILE_COUNT; ++p) controls_.Profile(p).SetSelected(p == position);
}

void CPageInfoDlg::EnableButton(PageButton button, bool enable) {
  EnableWindow(controls_.Command(button).Handle(), enable);
}

void CPageInfoDlg::SetBacklightSelected(bool selected) { controls_.Command(PageButton::Backlight).SetSelected(selected); }

void CPageInfoDlg::RepaintProfileIcon() { InvalidateRect(Handle(), &controls_.ProfileIconRect(), FALSE); }

void CPageInfoDlg::RefreshTexts() {
  controls_.ApplyTexts();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void CPageInfoDlg::OpenSettingsMenu() {
  menu_ = std::make_unique<korvex::CBtnMenu>(Handle());
  for (const SettingsMenuItem& item : kSettingsMenuItems)
    menu_->AddItem(Wide(skin_.Text(item.section, item.key)), item.identifier);
  const std::wstring normal = skin_.Picture(u"Menu_normal.jpg").wstring();
  const std::wstring over = skin_.Picture(u"Menu_over.jpg").wstring();
  menu_->SetPictures(normal, over, over, normal);
  menu_->SetRowHeight(SETTINGS_MENU_ROW_HEIGHT);
  menu_->SetVisibleRows(SETTINGS_MENU_VISIBLE_ROWS);
  menu_->SetTextAlignment(0);
  menu_->SetTextIndent(SETTINGS_MENU_TEXT_INDENT);
  menu_->SetChoiceMessage(SETTINGS_MENU_MSG);
  menu_->SetChoiceHandler([this](int /*position*/, int identifier) { controller_.OnMenuChoice(identifier); });
  RECT setting{};
  GetWindowRect(controls_.Command(PageButton::Setting).Handle(), &setting);
  menu_->SetPosition({setting.left, setting.bottom});
  menu_->Create();
}

void CPageInfoDlg::CloseSettingsMenu() { menu_.reset(); }

void CPageInfoDlg::CloseHost() { PostMessageW(host_, WM_CLOSE, 0, 0); }

void CPageInfoDlg::MinimiseHost() { ShowWindow(host_, SW_MINIMIZE); }
