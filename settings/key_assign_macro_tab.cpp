/*
 * Hosts the macro page (a CMacroPage) in a child window of the key window, which shows one band of
 * the macro editor's layout. Create reads two skin rectangles: the child window is placed at the
 * key window's rectangle, and the page is given the negative origin of the editor's band, so its
 * controls land inside the child. The page gets the four MACRO pictures as its looks. Show and
 * Hide open and close the page around showing and hiding the window. Messages reach the page
 * first; this class paints only what the page leaves, which is the band of the normal picture and
 * the page's labels.
 */
#include "settings/key_assign_macro_tab.h"

#include "controls/core/skin_rect.h"
#include "controls/skin_button.h"
#include "controls/pictures.h"
#include "framework/device_contexts.h"
#include "framework/offscreen_paint.h"

namespace {

constexpr std::u16string_view kMacroSection = u"MACRO";
constexpr std::u16string_view kKeySection = u"KEY_ASSIGNMENT";
constexpr std::u16string_view kPageKey = u"MACRO_PAGE";

}  // namespace

CKeyAssignMacroTab::CKeyAssignMacroTab(CSkinFiles& skin, std::filesystem::path dataFolder)
    : skin_(skin), page_(skin, std::move(dataFolder)) {}

// The page is closed while its host window still exists; only then is the window destroyed.
CKeyAssignMacroTab::~CKeyAssignMacroTab() {
  page_.Close();
  DestroyWindow();
}

void CKeyAssignMacroTab::LoadPictures() {
  // Each picture's file name comes from the MACRO section of the skin. Paint copes with an empty
  // normal_ picture.
  auto load = [&](std::u16string_view key) {
    return korvex::LoadSharedPicture(skin_.Picture(skin_.SkinValue(kMacroSection, key)).wstring());
  };
  normal_ = load(u"MAIN_NORMAL");
  hover_ = load(u"MAIN_OVER");
  pressed_ = load(u"MAIN_DOWN");
  disabled_ = load(u"MAIN_DISABLE");
}

bool CKeyAssignMacroTab::Create(HWND keyWindow, HWND notify, std::function<void(bool recording)> recordingChanged) {
  auto rect = [&](std::u16string_view section) {
    return korvex::ToRect(korvex::controls::ParseSkinRect(skin_.ButtonValue(section, kPageKey)));
  };
  // band_ is in the editor's coordinates, while place is in the key window's coordinates. Only
  // band_ is kept, for the offset and for Paint.
  band_ = rect(kMacroSection);
  const RECT place = rect(kKeySection);
  if (!CWindow::Create({}, WS_EX_CONTROLPARENT, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, place, keyWindow))
    return false;
  // Under every control of the key window.
  SetWindowPos(Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  LoadPictures();
  // The offset moves the editor's layout into the child. For example, with band_ at (40,100), a
  // control at editor point (60,130) lands at (20,30) in the child.
  page_.Create(Handle(), {-band_.left, -band_.top}, notify, std::move(recordingChanged));
  korvex::SkinContext pictures;
  pictures.normal = normal_;
  pictures.hover = hover_;
  pictures.pressed = pressed_;
  pictures.disabled = disabled_;
  page_.GiveLooks(pictures);
  return true;
}

void CKeyAssignMacroTab::Show(std::u16string_view assigned) {
  page_.Open(assigned);
  ShowWindow(Handle(), SW_SHOW);
}

void CKeyAssignMacroTab::Hide() {
  page_.Close();
  ShowWindow(Handle(), SW_HIDE);
}

bool CKeyAssignMacroTab::PreTranslateMessage(MSG& msg) { return page_.PreTranslateMessage(msg); }

void CKeyAssignMacroTab::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  korvex::COffscreenPaint paint(target, client);
  if (normal_) {
    // The band's part of the editor picture is drawn at the child's origin, so it lines up with
    // the controls moved by the same offset.
    korvex::CPictureCut(normal_, band_).Draw(paint.Dc(), 0, 0);
  } else {
    korvex::FillPlain(paint.Dc(), client);
  }
  page_.DrawLabels(paint.Dc());
}

LRESULT CKeyAssignMacroTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // When the page handles a message, its result is returned and nothing below runs for that
  // message.
  if (page_.HandleMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: {
      korvex::CPaintDC dc(Handle());
      Paint(dc);
      return 0;
    }
    case WM_ERASEBKGND:
      // Nothing is erased because Paint covers the whole client area through its off-screen
      // buffer.
      return 1;
    default:
      return CWindow::WindowProc(message, wParam, lParam);
  }
}
