/*
 * The frame of the macro editor. OnInitDialog names the window, starts decoding the four button
 * pictures, makes the title, OK, Cancel and Exit buttons and then the CMacroPage at the dialog's
 * origin. The pictures are applied late: Open calls GiveLooks before it places the window at the
 * page's screen position plus the offset. Close saves through the page only for OK, and it hides
 * the window only when that save succeeds. Each message goes to the page first, then to the
 * whole-client painter, then to the base dialog.
 */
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
  // Kept before creation so that OnInitDialog can pass it to the page as the window that receives
  // recording notices.
  page_window_ = page;
  return CreateModeless(page);
}

BOOL CMacroDlg::OnInitDialog() {
  SetText(kWindowName);
  StartPictures();
  CreateButtons();
  // While a recording runs, OK, Cancel and Exit are disabled, so none of them can close the dialog
  // mid-recording.
  page_.Create(Handle(), {0, 0}, page_window_, [this](bool recording) {
    for (Button button : {Ok, Cancel, Exit}) EnableWindow(buttons_[button].Handle(), !recording);
  });
  // FALSE from WM_INITDIALOG leaves the focus where it is instead of the dialog's first control.
  return FALSE;
}

void CMacroDlg::StartPictures() {
  // Each request names a file, found through section MACRO's skin value for `key`, to be decoded
  // into the given picture member.
  auto request = [&](std::u16string_view key, korvex::SharedPicture& picture) {
    return SkinPictureRequest{skin_.Picture(skin_.SkinValue(kSection, key)).wstring(), &picture};
  };
  pictures_ = std::make_unique<CSkinPictureLoader>(std::vector<SkinPictureRequest>{
      request(u"MAIN_NORMAL", normal_), request(u"MAIN_OVER", hover_), request(u"MAIN_DOWN", pressed_),
      request(u"MAIN_DISABLE", disabled_)});
}

void CMacroDlg::GiveLooks() {
  // The loader is reset below, so only the first Open waits for the decode and cuts the looks;
  // later calls return here.
  if (!pictures_) return;
  pictures_->Wait();
  pictures_.reset();
  korvex::SkinContext context;
  context.normal = normal_;
  context.hover = hover_;
  context.pressed = pressed_;
  context.disabled = disabled_;
  for (int i = 0; i < ButtonCount; ++i) {
    RECT place{};
    GetWindowRect(buttons_[i].Handle(), &place);
    // The button's screen rectangle is mapped to dialog client coordinates, which are the
    // coordinates SetLooks cuts from the whole-dialog pictures.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
    buttons_[i].SetLooks(normal_, hover_, pressed_, disabled_, place);
  }
  page_.GiveLooks(context);
  // Without its picture the dialog still holds every control.
  size_ = korvex::SkinDialogSize(Handle(), normal_ ? SIZE{normal_->Width(), normal_->Height()} : SIZE{}, {});
  SetWindowPos(Handle(), nullptr, 0, 0, size_.cx, size_.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void CMacroDlg::CreateButtons() {
  korvex::SkinContext context;
  context.layout = &skin_.ButtonDocument();
  static constexpr std::u16string_view kKeys[] = {u"BUTTON_TITLE", u"BUTTON_OK", u"BUTTON_CANCEL", u"BUTTON_EXIT"};
  for (int i = 0; i < ButtonCount; ++i) {
    korvex::CBitmapBtn& button = buttons_[i];
    korvex::CreateSkinButton(button, kSection, kKeys[i], Handle(), {.textHeight = kCaptionHeight}, context);
    button.SetTextColours(kWhite, kWhite, RGB(128, 128, 128));
  }
  // The title is only a caption: it is left-aligned, disabled so clicks do nothing, and white in
  // all three colours so it does not grey out.
  buttons_[Title].SetTextAlignment(0);
  EnableWindow(buttons_[Title].Handle(), FALSE);
  buttons_[Title].SetTextColours(kWhite, kWhite, kWhite);
  buttons_[Ok].SetCommandHandler([this](korvex::ButtonEvent event) {
    if (event == korvex::ButtonEvent::Click) Close(true);
  });
  // Cancel and Exit behave the same: they close without writing the shown macro.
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
  // The repaint happens only when the window exists, because the background labels are drawn in
  // Paint.
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void CMacroDlg::Open(HWND page) {
  GiveLooks();
  RECT pageRect{};
  GetWindowRect(page, &pageRect);
  // HWND_TOP raises the window, and the page's window rectangle gives screen coordinates for the
  // owned window.
  SetWindowPos(Handle(), HWND_TOP, pageRect.left + kOffsetOnPage.x, pageRect.top + kOffsetOnPage.y, 0, 0,
               SWP_NOSIZE);
  page_.Open();
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
}

void CMacroDlg::Close(bool save) {
  // When a save fails or is declined, the function returns early, so the editor stays open with
  // its macro and `closed` is not called.
  if (save && !page_.Save(callbacks_.renamed)) return;
  page_.Close();
  ShowWindow(Handle(), SW_HIDE);
  if (callbacks_.closed) callbacks_.closed();
}

bool CMacroDlg::PreTranslateMessage(MSG& msg) {
  // The page filters first, so its Escape/Enter swallowing and its repeat-check timer take effect
  // before the dialog's own handling.
  if (page_.PreTranslateMessage(msg)) return true;
  return CDialog::PreTranslateMessage(msg);
}

void CMacroDlg::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  korvex::COffscreenPaint paint(target, client);
  const HDC dc = paint.Dc();
  // The background is drawn from the normal picture, or without one if it did not load.
  korvex::PaintBackground(dc, normal_ ? normal_->Handle() : nullptr, size_, client);
  page_.DrawLabels(dc);
}

LRESULT CMacroDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (page_.HandleMessage(message, wParam, lParam, result)) return result;
  if (const auto painted = korvex::PaintWholeClient(Handle(), message, [this](HDC dc) { Paint(dc); })) return *painted;
  switch (message) {
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
