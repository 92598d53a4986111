/*
 * A skinned modal warning dialog whose kind selects, through FrameWarningLayoutFor, a picture
 * section of the skin document and an ordered list of buttons. OnInitDialog loads the three
 * pictures from the module folder's "FrameSkins\Warn\", then creates the buttons and a caption
 * label from the button document, with captions from strings.xml. It then sizes the dialog and
 * centres it over its owner. Each button ends the dialog with its own result, and Enter and Escape
 * end it with confirm or refuse. The normal picture is painted as the background, and a press
 * anywhere on it starts a move of the dialog.
 */
#include "mainframe/frame_warning_dlg.h"

#include <windowsx.h>

#include "controls/pictures.h"
#include "controls/skin_button.h"
#include "framework/device_contexts.h"
#include "framework/picture_loader.h"
#include "mainframe/main_frame_resources.h"
#include "framework/window_placement.h"
#include "xml/wide_text.h"

namespace {

using korvex::Wide;

// Captions from the string file, centred, at the string file's height.
constexpr korvex::SkinButtonOptions kCaptioned{.withCaption = true};

// The window that owns `dialog`'s placement: the top-level window holding its owner.
}  // namespace

// The layout is fixed once at construction from the kind; the folder is taken by value and moved
// in.
CFrameWarningDlg::CFrameWarningDlg(CFrameSkin& frame, std::wstring moduleFolder, int kind)
    : CDialog(IDD_FRAME_WARNING),
      frame_(frame),
      moduleFolder_(std::move(moduleFolder)),
      layout_(FrameWarningLayoutFor(kind)) {}

BOOL CFrameWarningDlg::OnInitDialog() {
  // The pictures must load first: CreateControls hands them to the buttons, and size_ comes from
  // the normal picture.
  LoadPictures();
  CreateControls();
  // Without its picture the dialog still shows its buttons and label.
  size_ = korvex::SkinDialogSize(Handle(), size_, {});
  SetWindowPos(Handle(), nullptr, 0, 0, size_.cx, size_.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  SetText(FRAME_WARNING_WINDOW_NAME);
  korvex::CentreOverOwner(Handle());
  return TRUE;
}

void CFrameWarningDlg::LoadPictures() {
  // moduleFolder_ must end with a separator, since the folder name is appended directly.
  const std::wstring folder = moduleFolder_ + L"FrameSkins\\Warn\\";
  auto load = [&](const char16_t* key, korvex::CBitmap& bitmap) {
    // Each key is looked up in the kind's own section; kind 5, for example, reads WARN_5 /
    // MAIN_NORMAL.
    const std::wstring path = folder + Wide(GetXmlValue(frame_.Skins(), layout_.pictureSection, key));
    return korvex::LoadPictureFile(path.c_str(), bitmap);
  };
  // Only the normal picture's size is kept; the hover and pressed pictures are assumed to share
  // it.
  size_ = load(u"MAIN_NORMAL", normal_);
  load(u"MAIN_OVER", over_);
  load(u"MAIN_DOWN", down_);
}

void CFrameWarningDlg::CreateControls() {
  korvex::SkinContext context;
  context.normal = normal_;
  context.hover = over_;
  context.pressed = down_;
  // A disabled button reuses the normal picture.
  context.disabled = normal_;
  context.layout = &frame_.Buttons();
  // Captions come from the same section and keys of "strings.xml" of the
  // current module folder (read here when it was not read before).
  context.strings = &frame_.Strings(moduleFolder_);
  // Buttons are created in layout order. Each handler captures its own result by value, so a click
  // ends the dialog with that button's answer.
  for (const WarningButtonSpec& button : layout_.buttons) {
    auto answer = std::make_unique<korvex::CBitmapBtn>();
    korvex::CreateSkinButton(*answer, FRAME_WARNING_BUTTON_SECTION, button.key, Handle(), kCaptioned, context);
    const int result = button.result;
    answer->SetCommandHandler([this, result](korvex::ButtonEvent event) {
      if (event == korvex::ButtonEvent::Click) EndDialog(result);
    });
    // answers_ owns the buttons for the dialog's life. Through unique_ptr, each button keeps its
    // address when the vector grows.
    answers_.push_back(std::move(answer));
  }
  korvex::CreateSkinButton(label_, FRAME_WARNING_BUTTON_SECTION, FRAME_WARNING_LABEL_KEY, Handle(), kCaptioned, context);
  // The label only shows its caption.
  label_.SetCommandHandler([](korvex::ButtonEvent) {});
}

// Enter confirms and Escape refuses, the same answers as the first and second buttons.
void CFrameWarningDlg::OnOK() { EndDialog(WARNING_CONFIRM); }
void CFrameWarningDlg::OnCancel() { EndDialog(WARNING_REFUSE); }

LRESULT CFrameWarningDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Erasing is skipped because WM_PAINT covers the whole client area, with the picture or a
    // plain fill.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintBackground();
      return 0;
    case WM_LBUTTONDOWN: {
      // The click's client coordinates are turned into screen ones. Posting WM_NCLBUTTONDOWN with
      // HTCAPTION lets the system drag the dialog as if its caption had been pressed. Because the
      // message is posted, that happens after this handler returns.
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(Handle(), &point);
      Post(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
      return 0;
    }
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}

void CFrameWarningDlg::PaintBackground() {
  korvex::CPaintDC dc(Handle());
  // Without a normal picture, the area of size_ is filled plainly.
  if (!normal_) {
    korvex::FillPlain(dc, RECT{0, 0, size_.cx, size_.cy});
    return;
  }
  // The picture is selected into a memory context and copied 1:1 at (0, 0) over size_.
  korvex::CMemoryDC source(dc);
  korvex::CSelectObject picture(source, normal_);
  BitBlt(dc, 0, 0, size_.cx, size_.cy, source, 0, 0, SRCCOPY);
}
