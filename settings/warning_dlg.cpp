/*
 * Shows the skinned warning for one kind. OnInitDialog first loads the kind's pictures. It then
 * builds the answer buttons and the exit button from those pictures. Next it sizes and, for shaped
 * kinds, cuts the window, and only then names, styles and centres it. The buttons end the modal
 * run with their answer's result. The exit button ends it with WARNING_REFUSED. Paint draws the
 * background, the title and the message from the WARN_STRING texts. WindowProc lets non-shaped
 * kinds be dragged by any point that is not a button.
 */
#include "settings/warning_dlg.h"

#include <string>

#include "controls/pictures.h"
#include "controls/skin_button.h"
#include "framework/bitmap_region.h"
#include "framework/device_contexts.h"
#include "framework/offscreen_paint.h"
#include "framework/window_placement.h"
#include "settings/setting_resources.h"
#include "xml/wide_text.h"

namespace {

constexpr std::u16string_view kTexts = u"WARN_STRING";
// The exit button's layout comes from WARN_DLG for every kind, while the answer buttons use
// look_.buttonSection.
constexpr std::u16string_view kExitButtonSection = u"WARN_DLG";
constexpr std::u16string_view kExitButton = u"BUTTON_EXIT";
// This name is set in OnInitDialog, and FindWindowW looks up the shown dialog by it.
constexpr wchar_t kWindowName[] = L"Strelna_Warning";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Where the texts go: the plain kinds draw them over the picture's upper
// part, the shaped kinds beside the picture's own title area.
constexpr RECT kTitleRect{130, 50, 380, 95};
constexpr RECT kShapedTitleRect{635, 503, 709, 529};
constexpr RECT kMessageRect{150, 140, 586, 172};
constexpr RECT kShapedMessageRect{734, 497, 954, 534};

using korvex::Wide;

// Heights are cell heights, as for every caption of the skin: the text
// rectangles of the pictures are sized for them.
korvex::CFont MakeFont(int height, int weight) {
  return korvex::CFont(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Tahoma"));
}

void DrawText(HDC dc, std::u16string_view text, RECT rect, HFONT font, COLORREF colour, UINT format) {
  korvex::CSelectObject select(dc, font);
  SetTextColor(dc, colour);
  const std::wstring wide = Wide(text);
  // DT_NOPREFIX prints '&' in skin texts as it is, instead of underlining the next character.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect, format | DT_NOPREFIX);
}

}  // namespace

// look_ is derived once from the kind, and every later step reads it.
CWarningDlg::CWarningDlg(CSkinFiles& skin, int kind)
    : CDialog(IDD_WARNING), skin_(skin), kind_(kind), look_(WarningLookFor(kind)) {}

BOOL CWarningDlg::OnInitDialog() {
  // Pictures must load before CreateButtons, because the buttons take them through SkinContext.
  LoadPictures();
  CreateButtons();
  // Without its picture the dialog still shows its texts and buttons.
  const RECT texts[] = {look_.shaped ? kShapedTitleRect : kTitleRect, look_.shaped ? kShapedMessageRect : kMessageRect};
  // The size that LoadPictures got from the background is replaced by the result here. Paint later
  // uses that result for the background.
  size_ = korvex::SkinDialogSize(Handle(), size_, texts);
  SetWindowPos(Handle(), nullptr, 0, 0, size_.cx, size_.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // Only a loaded mask shapes the window; without one, the window stays rectangular.
  if (mask_) korvex::SetWindowShape(Handle(), korvex::BitmapToRegion(mask_));
  SetText(kWindowName);
  // The shaped title rectangle is 74 × 26, so its font is half the plain kinds' 40.
  titleFont_ = look_.shaped ? MakeFont(20, FW_BOLD) : MakeFont(40, FW_BOLD);
  textFont_ = MakeFont(18, 500);
  // Centring comes after the resize, so it uses the final width and height.
  korvex::CentreOverOwner(Handle());
  return TRUE;
}

void CWarningDlg::LoadPictures() {
  const std::u16string section = WarningPictureSection(look_);
  auto load = [&](std::u16string_view key, korvex::CBitmap& picture) {
    return korvex::LoadSkinPicture(skin_.WarningPicture(skin_.SkinValue(section, key)).wstring(), picture);
  };
  // Only the background's size is kept. The hover and pressed pictures are assumed to match it.
  size_ = load(u"MAIN_NORMAL", background_);
  load(u"MAIN_OVER", hover_);
  load(u"MAIN_DOWN", pressed_);
  if (look_.shaped) load(u"MAIN_MASK", mask_);
}

void CWarningDlg::CreateButtons() {
  // The disabled look reuses the background picture.
  const korvex::SkinContext context{.normal = background_, .hover = hover_, .pressed = pressed_,
                                    .disabled = background_, .layout = &skin_.ButtonDocument(),
                                    .strings = &skin_.StringDocument()};
  // Each answer i owns answers_[i], so answerCount must not go past answers_.size(), which is 2.
  for (int i = 0; i < look_.answerCount; ++i) {
    const WarningAnswer& answer = look_.answers[i];
    korvex::CBitmapBtn& button = answers_[i];
    korvex::CreateSkinButton(button, look_.buttonSection, answer.layoutKey, Handle(), {}, context);
    button.SetCaption(Wide(skin_.Text(kTexts, answer.captionKey)));
    button.SetNormalTextColour(kWhite);
    button.SetActiveTextColour(kWhite);
    // The result is captured by value, so each handler keeps its own answer's value.
    const int result = answer.result;
    button.SetCommandHandler([this, result](korvex::ButtonEvent event) {
      if (event == korvex::ButtonEvent::Click || event == korvex::ButtonEvent::Toggled) EndDialog(result);
    });
  }
  korvex::CreateSkinButton(exit_, kExitButtonSection, kExitButton, Handle(), {}, context);
  exit_.SetCommandHandler([this](korvex::ButtonEvent event) {
    if (event == korvex::ButtonEvent::Click || event == korvex::ButtonEvent::Toggled) EndDialog(WARNING_REFUSED);
  });
}

void CWarningDlg::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  korvex::COffscreenPaint paint(target, client);
  const HDC dc = paint.Dc();
  korvex::PaintBackground(dc, background_, size_, client);
  // Transparent mode keeps the text from painting a box over the picture.
  SetBkMode(dc, TRANSPARENT);
  const std::u16string title = skin_.Text(kTexts, u"WARNING");
  if (look_.shaped)
    DrawText(dc, title, kShapedTitleRect, titleFont_, kRed, DT_WORDBREAK);
  else
    DrawText(dc, title, kTitleRect, titleFont_, kWhite, DT_LEFT | DT_TOP | DT_SINGLELINE);
  DrawText(dc, skin_.Text(kTexts, look_.messageKey), look_.shaped ? kShapedMessageRect : kMessageRect, textFont_, kWhite,
           DT_WORDBREAK);
}

LRESULT CWarningDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Paint messages are handled here and return at once. All other messages go on to the switch.
  if (const auto painted = korvex::PaintWholeClient(Handle(), message, [this](HDC dc) { Paint(dc); })) return *painted;
  switch (message) {
    case WM_NCHITTEST:
      // A point of the dialog itself (buttons are windows of their own) moves
      // the dialog as a caption would; the shaped kinds stay put.
      if (!look_.shaped) return HTCAPTION;
      break;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
