#include "settings/macro_dlg.h"

#include <string>

#include "controls/pictures.h"
#include "controls/skin_button.h"
#include "framework/device_contexts.h"
#include "framework/offscreen_paint.h"
#include "settings/setting_resources.h"
#include "xml/wide_text.h"

namespace {

constexpr std::u16string_view kSection = u"MACRO";
constexpr wchar_t kWindowName[] = L"Korvex_Macro_Dlg";
// Where the editor opens, from the page's top-left corner: over the keyboard.
constexpr POINT kOffsetOnPage{270, 39};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kCaptionHeight = 15;

using korvex::Wide;

}  // namespace

CMacroDlg::CMacroDlg(CSkinFiles& skin, std::filesystem::path dataFolder, Callbacks callbacks)
    : CDialog(IDD_MACRO_DLG), skin_(skin), callbacks_(std::move(callbacks)), page_(skin, std::move(dataFolder)) {}

CMacroDlg::~CMacroDlg() { DestroyWindow(); }

bool CMacroDlg::Create(HWND page) {
  page_window_ = page;
  return CreateModeless(page);
}

BOOL CMacroDlg::OnInitDialog() {
  SetText(kWindowName);
  LoadPictures();
  CreateButtons();
  const korvex::SkinContext pictures{.normal = normal_, .hover = hover_, .pressed = pressed_, .disabled = disabled_,
                                     .layout = &skin_.ButtonDocument(), .strings = &skin_.StringDocument()};
  page_.Create(Handle(), {0, 0}, pictures, page_window_, [this](bool recording) {
    for (Button button : {Ok, Cancel, Exit}) EnableWindow(buttons_[button].Handle(), !recording);
  });
  size_ = korvex::SkinDialogSize(Handle(), size_, {});
  SetWindowPos(Handle(), nullptr, 0, 0, size_.cx, size_.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  return FALSE;
}

void CMacroDlg::LoadPictures() {
  auto load = [&](std::u16string_view key, korvex::CBitmap& picture) {
    return korvex::LoadSkinPicture(skin_.Picture(skin_.SkinValue(kSection, key)).wstring(), picture);
  };
  size_ = load(u"MAIN_NORMAL", normal_);
  load(u"MAIN_OVER", hover_);
  load(u"MAIN_DOWN", pressed_);
  load(u"MAIN_DISABLE", disabled_);
}

void CMacroDlg::CreateButtons() {
  const korvex::SkinContext context{.normal = normal_, .hover = hover_, .pressed = pressed_, .disabled = disabled_,
                                    .layout = &skin_.ButtonDocument(), .strings = &skin_.StringDocument()};
  static constexpr std::u16string_view kKeys[] = {u"BUTTON_TITLE", u"BUTTON_OK", u"BUTTON_CANCEL", u"BUTTON_EXIT"};
  for (int i = 0; i < ButtonCount; ++i) {
    korvex::CBitmapBtn& button = buttons_[i];
    korvex::CreateSkinButton(button, kSection, kKeys[i], Handle(), {.textHeight = kCaptionHeight}, context);
    button.SetTextColours(kWhite, kWhite, RGB(128, 128, 128));
  }
  buttons_[Title].SetTextAlignment(0);
  EnableWindow(buttons_[Title].Handle(), FALSE);
  buttons_[Title].SetTextColours(kWhite, kWhite, kWhite);
  buttons_[Ok].SetCommandHandler([this](korvex::ButtonEvent event) {
    if (event == korvex::ButtonEvent::Click) Close(true);
  });
  for (Button button : {Cancel, Exit}) {
    buttons_[button].SetCommandHandler([this](korvex::ButtonEvent event) {
      if (event == korvex::ButtonEvent::Click) Close(false);
    });
  }
  ApplyTexts();
}

void CMacroDlg::ApplyTexts() {
  const korvex::ButtonCaptionFont font = korvex::CurrentCaptionFont();
  for (korvex::CBitmapBtn& button : buttons_) button.SetFontFace(font.face);
  buttons_[Title].SetCaption(Wide(skin_.Text(u"MAIN", u"MACRO")), true, 12);
  buttons_[Ok].SetCaption(Wide(skin_.Text(u"MAIN", u"OK")));
  buttons_[Cancel].SetCaption(Wide(skin_.Text(u"MAIN", u"CANCEL")));
  page_.ApplyTexts();
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void CMacroDlg::Open(HWND page) {
  RECT pageRect{};
  GetWindowRect(page, &pageRect);
  SetWindowPos(Handle(), HWND_TOP, pageRect.left + kOffsetOnPage.x, pageRect.top + kOffsetOnPage.y, 0, 0,
               SWP_NOSIZE);
  page_.Open();
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
}

void CMacroDlg::Close(bool save) {
  if (save && !page_.Save(callbacks_.renamed)) return;
  page_.Close();
  ShowWindow(Handle(), SW_HIDE);
  if (callbacks_.closed) callbacks_.closed();
}

bool CMacroDlg::PreTranslateMessage(MSG& msg) {
  if (page_.PreTranslateMessage(msg)) return true;
  return CDialog::PreTranslateMessage(msg);
}

void CMacroDlg::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  korvex::COffscreenPaint paint(target, client);
  const HDC dc = paint.Dc();
  korvex::PaintBackground(dc, normal_, size_, client);
  page_.DrawLabels(dc);
}

LRESULT CMacroDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (page_.HandleMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: {
      korvex::CPaintDC dc(Handle());
      Paint(dc);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
