/*
 * Edits one profile's lighting in a modeless, mask-shaped panel over the settings page, with every
 * decision left to editor_. Show builds the panel on its first showing: pictures, shape, buttons,
 * sliders, three colour edits, key buttons and captions. Each control reports to editor_, and the
 * Show* methods then bring the visible controls in line with what editor_ reports (Controls,
 * ShownColour, KeyColourOf). Effect-list choices come back as a posted MENU_SELECT_MSG. Colour
 * edits are applied on certain keys or when a timer runs out; palette picks come from
 * WM_LBUTTONDOWN, and key drags arrive through drag_. Apply and Cancel end in handlers_, and
 * Refresh supplies the profile that the sliders and presets read.
 */
#include "settings/lighting_dlg.h"

#include <windowsx.h>

#include <utility>

#include "controls/caption_font.h"
#include "controls/core/skin_rect.h"
#include "controls/error_box.h"
#include "controls/pictures.h"
#include "controls/skin_button.h"
#include "framework/bitmap_region.h"
#include "framework/device_contexts.h"
#include "framework/offscreen_paint.h"
#include "settings/core/key_marks.h"
#include "settings/core/page_buttons.h"
#include "settings/setting_resources.h"
#include "settings/skin_pictures.h"
#include "store/number_text.h"
#include "xml/wide_text.h"

namespace {

constexpr std::u16string_view kSection = u"LIGHTING";
constexpr std::u16string_view kStrings = u"LIGHT_STRING";
constexpr std::u16string_view kKeyboard = u"KEYBOARD";
constexpr wchar_t kWindowName[] = L"Korvex_Lighting_Dlg";
constexpr std::u16string_view kMaskFile = u"Lighting_Custom_mask.bmp";
constexpr std::u16string_view kEffectListNormal = u"menu_effect_normal.jpg";
constexpr std::u16string_view kEffectListOver = u"menu_effect_over.jpg";
// Restarted by typing in a colour edit, this timer applies the edits once typing pauses. It is
// killed on Hide and in ApplyEdits.
constexpr UINT_PTR EDIT_APPLY_TIMER = 152;
constexpr COLORREF kCaptionColour = RGB(200, 200, 200);
constexpr COLORREF kEditFrame = RGB(52, 58, 69);
constexpr COLORREF kEditLetter = RGB(141, 149, 163);
constexpr RECT kSwatchSquare{0, 0, 30, 30};
constexpr int kLeft = 0, kCentred = 1;
// The effect list uses 16-pixel rows with five rows visible, and its text is indented 8 pixels.
// The effect button's caption uses the same indent.
constexpr int kEffectRowHeight = 16, kEffectRows = 5, kEffectIndent = 8;
constexpr std::array<std::u16string_view, 3> kEditKeys{u"EDIT_R", u"EDIT_G", u"EDIT_B"};
constexpr std::array<wchar_t, 3> kEditLetters{L'R', L'G', L'B'};
// The order matches kEditKeys and kEditLetters: index 0 is red, 1 is green and 2 is blue.
constexpr std::array<UINT, 3> kEditIds{0x6011, 0x6012, 0x6004};

using korvex::Wide;

// These read COLORREF byte order, with red in the low byte. For example, 0x00336699 gives red
// 0x99, green 0x66 and blue 0x33.
BYTE Red(uint32_t colour) { return static_cast<BYTE>(colour); }
BYTE Green(uint32_t colour) { return static_cast<BYTE>(colour >> 8); }
BYTE Blue(uint32_t colour) { return static_cast<BYTE>(colour >> 16); }

void ShowIf(HWND window, bool show) {
  // ShowWindow is called only when the visibility differs from what is asked, so repeated Show*
  // passes leave unchanged controls alone. SW_SHOWNA does not activate the control.
  if (window && (IsWindowVisible(window) != FALSE) != show) ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
}

void SetCaptionLook(korvex::CBitmapBtn& button, int height) {
  button.SetTextColours(kCaptionColour, kCaptionColour, kCaptionColour);
  button.SetFontHeight(height);
}

std::u16string WindowText(HWND window) {
  // The buffer has one extra unit for the terminator. It is then cut to the count actually copied,
  // and each UTF-16 unit is copied into the u16string.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

}  // namespace

CLightingDlg::CLightingDlg(CSkinFiles& skin, Handlers handlers)
    : CDialog(IDD_LIGHTING), skin_(skin), handlers_(std::move(handlers)) {}

CLightingDlg::~CLightingDlg() {
  // The effect list is dropped before the panel's window it belongs to is destroyed.
  effectList_.reset();
  DestroyWindow();
}

// Only the empty dialog is made here; its controls wait for the first Show.
bool CLightingDlg::Create(HWND page) { return CreateModeless(page); }

BOOL CLightingDlg::OnInitDialog() {
  SetText(kWindowName);
  // Returning FALSE keeps the dialog manager from setting the focus itself.
  return FALSE;
}

bool CLightingDlg::Show(bool show) {
  if (!Handle()) return false;
  // Hiding kills a pending edit timer so it cannot fire while hidden, and it closes an open effect
  // list.
  if (!show) {
    ::KillTimer(Handle(), EDIT_APPLY_TIMER);
    CloseEffectList();
    ShowWindow(Handle(), SW_HIDE);
    return true;
  }
  // The controls are built on the first showing. ReloadCaptions and ShowEverything do nothing
  // until then.
  if (!built_) Build();
  // HWND_TOP with SWP_SHOWWINDOW raises the panel above its siblings and shows it in one call.
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  return true;
}

// ---- Building ----

void CLightingDlg::Build() {
  built_ = true;
  LoadPictures();
  ShapeWindow();
  CreateButtons();
  CreateSliders();
  CreateEdits();
  CreateKeys();
  SetCaptions();
}

void CLightingDlg::LoadPictures() {
  auto picture = [&](std::u16string_view key) { return skin_.Picture(skin_.SkinValue(kSection, key)).wstring(); };
  // The loader fills each listed member. Wait is called after the key layout file is read, and
  // none of these pictures is used before Wait returns.
  CSkinPictureLoader loader({{picture(u"MAIN_BASE"), &base_},
                             {picture(u"MAIN_NORMAL"), &normal_},
                             {picture(u"MAIN_OVER"), &over_},
                             {picture(u"MAIN_DOWN"), &down_},
                             {picture(u"BREATHING_NORMAL"), &breathingNormal_},
                             {picture(u"BREATHING_DOWN"), &breathingDown_},
                             {picture(u"CUSTOMIZE_NORMAL"), &customizeNormal_},
                             {picture(u"CUSTOMIZE_OVER"), &customizeOver_},
                             {picture(u"SLIDER_NORMAL_JPG"), &thumb_}});
  keyboardLayout_.LoadFile(skin_.ModuleFolder() / u"KeyboardButtons.xml");
  loader.Wait();
}

// The mask gives the shape; the panel takes the size of its pictures (the
// page's) at the page's origin.
void CLightingDlg::ShapeWindow() {
  korvex::CRegion region;
  if (korvex::SharedPicture mask = korvex::LoadSharedPicture(skin_.Picture(kMaskFile).wstring()))
    region = korvex::BitmapToRegion(mask->View());
  // A missing mask or a refused shape shows an error box, but building goes on with an unshaped
  // panel.
  if (!region || !korvex::SetWindowShape(Handle(), std::move(region))) korvex::ShowErrorBox(Handle());
  // Without its pictures the panel takes the page's size, so that every
  // control stays in reach.
  const korvex::SharedPicture& picture = normal_ ? normal_ : base_;
  // A panel with no picture gets a zero size here, which the next line replaces with the parent's
  // client size.
  RECT size{0, 0, picture ? picture->Width() : 0, picture ? picture->Height() : 0};
  if (!picture) GetClientRect(GetParent(Handle()), &size);
  SetWindowPos(Handle(), nullptr, 0, 0, size.right, size.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

korvex::CBitmapBtn& CLightingDlg::Button(korvex::CBitmapBtn& button, std::u16string_view key,
                                         const korvex::SkinContext& context, int alignment) {
  korvex::CreateSkinButton(button, kSection, key, Handle(), {.textAlignment = alignment}, context);
  return button;
}

void CLightingDlg::OnClick(korvex::CBitmapBtn& button, std::function<void()> action) {
  button.SetCommandHandler([this, action = std::move(action)](korvex::ButtonEvent event) {
    // Only clicks and toggles act. Other button events are ignored.
    if (event != korvex::ButtonEvent::Click && event != korvex::ButtonEvent::Toggled) return;
    if (CloseEffectList()) return;  // the click only closes the list
    action();
  });
}

void CLightingDlg::CreateButtons() {
  korvex::SkinContext main{normal_, over_, down_, normal_, false, &skin_.ButtonDocument(), &skin_.StringDocument()};
  korvex::SkinContext customize{customizeNormal_, customizeOver_, customizeOver_, customizeNormal_, false,
                                &skin_.ButtonDocument(), &skin_.StringDocument()};
  korvex::SkinContext breathing{breathingNormal_, breathingNormal_, breathingDown_, breathingNormal_, false,
                                &skin_.ButtonDocument(), &skin_.StringDocument()};

  // The effect button's click opens the effect list. Through OnClick, a click while a list is
  // already open only closes it.
  OnClick(Button(effectButton_, u"BUTTON_MENU", main, kLeft), [this] { OpenEffectList(); });
  for (auto [button, key] : {std::pair{&brightText_, u"TEXT_BRIGHT"}, {&speedText_, u"TEXT_SPEED"},
                             {&colourText_, u"TEXT_COLOR"}}) {
    Button(*button, key, main, kLeft);
    // The empty action still matters: clicking a label closes an open effect list.
    OnClick(*button, [] {});
  }
  Button(palette_, u"RECT_COLOR", main);
  EnableWindow(palette_.Handle(), FALSE);  // clicks reach the panel: the pick
  for (korvex::CBitmapBtn* swatch : {&singleSwatch_, &allSwatch_}) {
    // The two swatches only display a colour through SetSwatch. They are disabled like the
    // palette.
    Button(*swatch, swatch == &singleSwatch_ ? u"BUTTON_SINGLERECT" : u"BUTTON_ALLKEYRECT", customize);
    EnableWindow(swatch->Handle(), FALSE);
  }
  // Switching between single-key and all-key mode changes which controls show and which colour the
  // edits and swatch hold, so both are redrawn.
  OnClick(Button(singleMode_, u"BUTTON_CUS_SINGLEKEY", customize), [this] {
    editor_.SetAllKeyMode(false);
    ShowControls();
    ShowColour();
  });
  OnClick(Button(allMode_, u"BUTTON_CUS_ALLKEY", customize), [this] {
    editor_.SetAllKeyMode(true);
    ShowControls();
    ShowColour();
  });
  // Each button's caption is kept to this box inside the button, 33 to 46 pixels down.
  const RECT assignTextBox{0, 33, 46, 46};
  for (korvex::CBitmapBtn* pair : {&assign_, &delete_}) {
    const bool assign = pair == &assign_;
    // Assign and Delete are one exclusive pair: ShowControls selects exactly one of them from
    // editor_.AssignSelected.
    Button(*pair, assign ? u"BUTTON_CUS_ASSIGN" : u"BUTTON_CUS_DELETE", customize);
    pair->SetTextBox(assignTextBox);
    pair->UseTextBox(true);
    OnClick(*pair, [this, assign] {
      editor_.SelectAssign(assign);
      ShowControls();
    });
  }
  OnClick(Button(apply_, u"BUTTON_APPLY", main), [this] {
    // The snapshot is taken only when an apply handler exists and reports success.
    if (handlers_.apply && handlers_.apply()) editor_.TakeSnapshot();
  });
  OnClick(Button(cancel_, u"BUTTON_CANCEL", main), [this] {
    // The editor is cancelled before the close handler runs, including when no handler is set.
    editor_.Cancel();
    if (handlers_.close) handlers_.close();
  });
  for (int preset = 0; preset < LIGHT_PRESET_COUNT; ++preset) {
    // The skin keys count from 1: preset 0 reads RECT_COLORSLIDER_1.
    Button(presets_[preset], u"RECT_COLORSLIDER_" + FormatDecimal(preset + 1), breathing);
    OnClick(presets_[preset], [this, preset] {
      editor_.ChoosePreset(preset);
      ShowPresets();
    });
  }
}

void CLightingDlg::CreateSliders() {
  // The colour slider runs from 0 to LIGHT_PRESET_COUNT - 1, one step per preset index, so
  // ShowPresets can set it straight from byLightColorType.
  const std::array<std::tuple<korvex::CPngHSliderBar*, std::u16string_view, int, int>, 3> sliders{{
      {&brightSlider_, u"SLIDER_BRIGHT", SLIDER_BRIGHT_ID, LIGHT_LEVEL_MAX},
      {&speedSlider_, u"SLIDER_SPEED", SLIDER_SPEED_ID, LIGHT_LEVEL_MAX},
      {&colourSlider_, u"SLIDER_COLOR", SLIDER_COLOR_ID, LIGHT_PRESET_COUNT - 1},
  }};
  for (const auto& [slider, key, id, maximum] : sliders) {
    const RECT place = korvex::ToRect(korvex::controls::ParseSkinRect(skin_.ButtonValue(kSection, key)));
    slider->Create(id, Handle(), place);
    // The rail pictures are cut at the slider's own rectangle, so the rail matches the panel's
    // pictures under it.
    slider->SetRailPictures(breathingNormal_, breathingDown_, place);
    slider->SetThumbPictures(thumb_, thumb_, thumb_);
    slider->SetRange(0, maximum);
  }
  // The colour slider only follows the preset: the preset buttons choose it.
  ShowWindow(colourSlider_.Handle(), SW_HIDE);
}

void CLightingDlg::CreateEdits() {
  for (size_t i = 0; i < edits_.size(); ++i) {
    editPlaces_[i] = korvex::ToRect(korvex::controls::ParseSkinRect(skin_.ButtonValue(kSection, kEditKeys[i])));
    // ES_NUMBER accepts only digits, and the limit is three characters, so up to 999 can be typed.
    // Whether the value is taken is decided by editor_.ApplyEdits.
    edits_[i].Create(Handle(), editPlaces_[i], kEditIds[i], ES_NUMBER | ES_CENTER | ES_AUTOHSCROLL);
    SendMessageW(edits_[i].Handle(), EM_LIMITTEXT, 3, 0);
  }
}

// The keys: dark when they have no colour, lit in their colour when they
// have one (the lit picture tinted), lit grey under the pointer.
void CLightingDlg::CreateKeys() {
  // Keys use normal_ when dark, breathingNormal_ under the pointer and breathingDown_ when
  // pressed. Their places and captions come from keyboardLayout_, not from the skin's button
  // document.
  korvex::SkinContext context{normal_, breathingNormal_, breathingDown_, normal_, false, &keyboardLayout_,
                              &skin_.StringDocument()};
  for (int key = 0; key < KEY_COUNT; ++key) {
    korvex::CBitmapBtn& button = keys_[key];
    const std::u16string name = KeyButtonKey(key);
    korvex::CreateSkinButton(button, kKeyboard, name, Handle(), {.withCaption = true, .textAlignment = kCentred},
                             context);
    // The places are kept for KeyAt, which finds the key under the pointer during a drag.
    keyPlaces_[key] = korvex::ToRect(korvex::controls::ParseSkinRect(GetXmlValue(keyboardLayout_, kKeyboard, name)));
    button.EnableToolTip(false);
    // Keys start hidden. ShowControls shows them when editor_ allows key painting.
    ShowWindow(button.Handle(), SW_HIDE);
    // The Enter key gets its own mask, so its irregular shape is clickable only where it is drawn.
    if (key == ENTER_KEY_INDEX) button.SetWindowMask(skin_.Picture(u"EnterMask.bmp").wstring());
    button.SetCommandHandler([this, key](korvex::ButtonEvent event) {
      if (event == korvex::ButtonEvent::Click) {
        // A left click while the effect list is open only closes the list.
        if (!CloseEffectList()) OnKeyClick(key);
      } else if (event == korvex::ButtonEvent::RightClick) {
        CloseEffectList();
        // A right click always closes the list and still begins right-button painting through
        // drag_, but only while keys are shown.
        if (editor_.Controls().keys) PaintKeys(drag_.RightPressed(key));
      }
    });
  }
}

// ---- Captions ----

void CLightingDlg::SetCaptions() {
  auto text = [&](std::u16string_view key) { return Wide(skin_.Text(kStrings, key)); };
  // The Assign and Delete captions are 14 pixels high in Chinese and 12 otherwise.
  const bool chinese = skin_.Text(u"GLOBAL", u"LANG") == u"CS";
  effectButton_.SetCaption(text(LightEffectNameKey(editor_.Effect())), true, kEffectIndent);
  SetCaptionLook(effectButton_, 14);
  brightText_.SetCaption(text(u"BRIGHTNESS"));
  speedText_.SetCaption(text(editor_.Controls().speedLabelIsColour ? u"COLOR" : u"SPEED"));
  colourText_.SetCaption(text(u"COLOR"));
  apply_.SetCaption(text(u"APPLY"));
  cancel_.SetCaption(text(u"CANCEL"));
  singleMode_.SetCaption(text(u"SINGLEKEY"));
  allMode_.SetCaption(text(u"ALLKEY"));
  for (korvex::CBitmapBtn* label : {&brightText_, &speedText_, &colourText_, &apply_, &cancel_})
    SetCaptionLook(*label, 16);
  for (korvex::CBitmapBtn* mode : {&singleMode_, &allMode_}) SetCaptionLook(*mode, 14);
  assign_.SetCaption(text(u"Assign"));
  delete_.SetCaption(text(u"Delete"));
  for (korvex::CBitmapBtn* pair : {&assign_, &delete_}) SetCaptionLook(*pair, chinese ? 14 : 12);
  // Every caption in the language's caption font; key legends also at its
  // height, as on the page.
  const korvex::ButtonCaptionFont font = korvex::CurrentCaptionFont();
  // Only the face is taken from the caption font for these buttons; the heights set above stay.
  // Key legends also take the font's height.
  for (korvex::CBitmapBtn* button : {&effectButton_, &brightText_, &speedText_, &colourText_, &apply_, &cancel_,
                                     &singleMode_, &allMode_, &assign_, &delete_})
    button->SetFontFace(font.face);
  for (int key = 0; key < KEY_COUNT; ++key) {
    keys_[key].SetCaption(Wide(skin_.Text(kKeyboard, KeyButtonKey(key))));
    keys_[key].SetFontFace(font.face);
    keys_[key].SetFontHeight(font.height);
  }
}

void CLightingDlg::ReloadCaptions() {
  // Before Build there are no controls to caption. Build sets the captions itself.
  if (built_) SetCaptions();
}

// ---- Showing the editor's state ----

void CLightingDlg::Refresh(tagPROFILE_DATA* profile) {
  // profile_ may be null. The sliders then keep their positions and no preset is selected.
  profile_ = profile;
  editor_.Open(profile);
  ShowEverything();
}

void CLightingDlg::FollowKeyboard(const tagLIGHT_SETTING& baseline) {
  editor_.FollowKeyboard(baseline);
  ShowEverything();
}

void CLightingDlg::ShowEverything() {
  // Nothing is shown before the panel is built.
  if (!built_) return;
  // The list is closed first because the effect it was opened for may have changed with the
  // profile.
  CloseEffectList();
  ShowSliders();
  ShowPresets();
  ShowKeys();
  ShowControls();
  ShowColour();
}

void CLightingDlg::ShowControls() {
  const LightingControls c = editor_.Controls();
  ShowIf(colourText_.Handle(), c.presets);
  for (korvex::CBitmapBtn& preset : presets_) ShowIf(preset.Handle(), c.presets);
  ShowIf(speedSlider_.Handle(), c.speedSlider);
  ShowIf(palette_.Handle(), c.colourPicker);
  for (korvex::CClrEdit& edit : edits_) ShowIf(edit.Handle(), c.colourPicker);
  // The single-key swatch also serves as the effect's own colour swatch.
  ShowIf(singleSwatch_.Handle(), c.swatch == LightSwatch::SingleKey || c.swatch == LightSwatch::EffectColour);
  ShowIf(allSwatch_.Handle(), c.swatch == LightSwatch::AllKey);
  ShowIf(singleMode_.Handle(), c.keys);
  ShowIf(allMode_.Handle(), c.keys);
  // Both states are set on every pass, so exactly one button of each pair stays selected.
  singleMode_.SetSelected(!editor_.AllKeyMode());
  allMode_.SetSelected(editor_.AllKeyMode());
  ShowIf(assign_.Handle(), c.assignPair);
  ShowIf(delete_.Handle(), c.assignPair);
  assign_.SetSelected(editor_.AssignSelected());
  delete_.SetSelected(!editor_.AssignSelected());
  // Keys that IsAlwaysHiddenKey names stay hidden even while painting is on.
  for (int key = 0; key < KEY_COUNT; ++key) ShowIf(keys_[key].Handle(), c.keys && !IsAlwaysHiddenKey(key));
  effectButton_.SetCaption(Wide(skin_.Text(kStrings, LightEffectNameKey(editor_.Effect()))), true, kEffectIndent);
  speedText_.SetCaption(Wide(skin_.Text(kStrings, c.speedLabelIsColour ? u"COLOR" : u"SPEED")));
  // The edits' frames and letters are drawn by the panel.
  RECT frames{};
  // UnionRect skips the empty starting rectangle, so the union starts at the first edit's place.
  for (const RECT& place : editPlaces_) UnionRect(&frames, &frames, &place);
  // Sixteen pixels to the left cover the letter drawn before each edit, and two pixels up and down
  // cover the one-pixel frame. The area is then invalidated without erasing, so it is redrawn with
  // or without frames.
  InflateRect(&frames, 16, 2);
  InvalidateRect(Handle(), &frames, FALSE);
}

void CLightingDlg::ShowSliders() {
  if (!profile_) return;
  // The positions come straight from the profile's lighting values.
  brightSlider_.SetPos(profile_->lighting.byLightBright);
  speedSlider_.SetPos(profile_->lighting.byLightSpeed);
  colourSlider_.SetPos(profile_->lighting.byLightColorType);
}

void CLightingDlg::ShowPresets() {
  const int chosen = profile_ ? profile_->lighting.byLightColorType : -1;
  for (int preset = 0; preset < LIGHT_PRESET_COUNT; ++preset) presets_[preset].SetSelected(preset == chosen);
  colourSlider_.SetPos(chosen);
}

// The edits and the swatch show the colour a pick, an edit or a key click
// works with.
void CLightingDlg::ShowColour() {
  const uint32_t colour = editor_.ShownColour();
  const std::array<int, 3> components{Red(colour), Green(colour), Blue(colour)};
  // An edit that reads its value already is left alone (no repaint).
  for (size_t i = 0; i < edits_.size(); ++i)
    if (WindowText(edits_[i].Handle()) != FormatDecimal(components[i])) edits_[i].SetComponent(components[i]);
  // The colour goes to the all-key swatch only for LightSwatch::AllKey and to the single-key
  // swatch otherwise.
  const LightingControls c = editor_.Controls();
  (c.swatch == LightSwatch::AllKey ? allSwatch_ : singleSwatch_).SetSwatch(colour, kSwatchSquare);
}

void CLightingDlg::ShowKey(int key) {
  const uint32_t colour = editor_.KeyColourOf(key);
  // The last colour shown is cached per key, so unchanged keys are neither re-tinted nor
  // repainted.
  if (shownKeyColours_[key] == colour) return;
  shownKeyColours_[key] = colour;
  korvex::CBitmapBtn& button = keys_[key];
  // Colour 0 means the key has no colour: it is shown dark and unselected. Any other colour tints
  // the lit pictures, so 0x0000FF00 tints with red 0, green 255 and blue 0.
  if (colour != 0) button.TintPictures(Red(colour), Green(colour), Blue(colour));
  button.SetTinted(colour != 0);
  button.SetSelected(colour != 0);
}

void CLightingDlg::ShowKeys() {
  for (int key = 0; key < KEY_COUNT; ++key) ShowKey(key);
}

// ---- Input ----

bool CLightingDlg::CloseEffectList() {
  // The result is true only when a list was open. Click handlers use it to let the click do
  // nothing else.
  if (!effectList_) return false;
  effectList_.reset();
  return true;
}

void CLightingDlg::OpenEffectList() {
  // A fresh list is made on every opening.
  auto list = std::make_unique<korvex::CBtnMenu>(Handle());
  for (int effect = 0; effect < LIGHT_EFFECT_COUNT; ++effect)
    list->AddItem(Wide(skin_.Text(kStrings, LightEffectNameKey(effect))), effect);
  list->SetPictures(skin_.Picture(kEffectListNormal).wstring(), skin_.Picture(kEffectListOver).wstring(),
                    skin_.Picture(kEffectListOver).wstring(), skin_.Picture(kEffectListNormal).wstring());
  list->SetItemFont(L"Arial");
  list->SetRowHeight(kEffectRowHeight);
  list->SetVisibleRows(kEffectRows);
  list->SetTextAlignment(kLeft);
  list->SetTextIndent(kEffectIndent);
  RECT place{};
  GetWindowRect(effectButton_.Handle(), &place);
  // GetWindowRect gives screen coordinates, so the list opens just under the effect button's
  // bottom left corner.
  list->SetPosition({place.left, place.bottom});
  list->SetChoiceHandler([this](int, int identifier) {
    // Posted on: the list is deleted by the choice it reports.
    PostMessageW(Handle(), korvex::MENU_SELECT_MSG, 0, static_cast<LPARAM>(identifier) << 16);
  });
  effectList_ = std::move(list);
  // When the list cannot be made it is dropped, so CloseEffectList reports that no list is open.
  if (!effectList_->Create()) effectList_.reset();
}

void CLightingDlg::ChooseEffect(int effect) {
  CloseEffectList();
  // When the editor refuses the effect, nothing is redrawn.
  if (!editor_.SelectEffect(effect)) return;
  ShowControls();
  ShowColour();
}

void CLightingDlg::ApplyEdits() {
  ::KillTimer(Handle(), EDIT_APPLY_TIMER);
  std::array<std::u16string, 3> texts;
  for (size_t i = 0; i < edits_.size(); ++i) texts[i] = WindowText(edits_[i].Handle());
  // The editor judges all three texts together. On refusal the edits keep what was typed, and the
  // keys are redrawn too because the new colour may reach them.
  if (!editor_.ApplyEdits({texts[0], texts[1], texts[2]})) return;
  ShowColour();
  ShowKeys();
}

void CLightingDlg::OnKeyClick(int key) {
  if (!drag_.TakeClick()) return;  // the end of a drag that came back to its key
  // With "Delete" chosen a click takes the key's colour away.
  if (editor_.AssignSelected()) editor_.ClickKey(key);
  else editor_.DragOverKey(key, true);
  // Only the clicked key can change, so only that key is redrawn.
  ShowKey(key);
}

// A drag paints with the key colour, or clears while "Delete" is chosen.
void CLightingDlg::PaintKeys(const std::vector<KeyPaint>& paints) {
  // A key is cleared when the drag says so or when Delete is chosen, and it is redrawn only when
  // the editor reports a change.
  for (const KeyPaint& paint : paints)
    if (editor_.DragOverKey(paint.key, paint.clear || !editor_.AssignSelected())) ShowKey(paint.key);
}

// Moves reach the panel from its own area and, posted, from the key under
// the pointer (or the key that holds the pointer while the left button is
// down). Either way the message carries where the pointer was when it was
// made, which is where the move happened even when the panel sees it late.
void CLightingDlg::OnPointerMoved(WPARAM buttons) {
  // Moves are ignored while the keys are hidden.
  if (!editor_.Controls().keys) return;
  // GetMessagePos gives screen coordinates, which GET_X_LPARAM and GET_Y_LPARAM read as signed, so
  // positions left of or above the primary screen stay correct before being made client-relative.
  const DWORD at = GetMessagePos();
  POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  ScreenToClient(Handle(), &point);
  // The drag state gets both buttons' states from wParam's MK_ flags, together with the key under
  // the pointer, which may be none.
  PaintKeys(drag_.Moved((buttons & MK_LBUTTON) != 0, (buttons & MK_RBUTTON) != 0, KeyAt(point)));
}

std::optional<int> CLightingDlg::KeyAt(POINT client) const {
  // The first key in index order wins where places overlap. Always-hidden keys are never hit.
  for (int key = 0; key < KEY_COUNT; ++key)
    if (!IsAlwaysHiddenKey(key) && PtInRect(&keyPlaces_[key], client)) return key;
  return std::nullopt;
}

bool CLightingDlg::InColourEdit(HWND window) const {
  for (const korvex::CClrEdit& edit : edits_)
    if (window == edit.Handle()) return true;
  return false;
}

// The colour painted under the pointer: the palette's picture where it is
// shown, else what the screen holds there.
std::optional<uint32_t> CLightingDlg::PixelAt(POINT client) const {
  // The bounds check keeps the row and column inside the picture. Inside it, the colour is read
  // from normal_ itself, so controls drawn over the panel do not change the pick.
  if (normal_ && client.x >= 0 && client.y >= 0 && client.x < normal_->Width() && client.y < normal_->Height()) {
    const korvex::pixels::Pixel pixel = normal_->View().Row(client.y)[client.x];
    return RGB(korvex::pixels::RedOf(pixel), korvex::pixels::GreenOf(pixel), korvex::pixels::BlueOf(pixel));
  }
  korvex::CClientDC dc(Handle());
  const COLORREF colour = GetPixel(dc, client.x, client.y);
  // A point that GetPixel cannot read gives no pick.
  if (colour == CLR_INVALID) return std::nullopt;
  return colour;
}

void CLightingDlg::PickAt(POINT point) {
  CloseEffectList();
  // Clicks outside the palette rectangle only close the effect list.
  if (!LIGHT_PALETTE_RECT.Contains(point.x, point.y)) return;
  const std::optional<uint32_t> pixel = PixelAt(point);
  if (!pixel || !editor_.PickPalette(point.x, point.y, *pixel)) return;
  ShowColour();
}

bool CLightingDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
    // The action depends on key down or up, the virtual key, and whether the focus is in one of
    // the colour edits.
    switch (LightingKeyActionFor(msg.message == WM_KEYDOWN, static_cast<uint32_t>(msg.wParam),
                                 InColourEdit(msg.hwnd))) {
      case LightingKeyAction::Swallow:
        // A swallowed key never reaches the dialog's own processing or the focused control.
        return true;
      case LightingKeyAction::ApplyEditsNow:
        ApplyEdits();
        break;
      // Each such key restarts the same timer id, so the edits are applied only after
      // LIGHT_EDIT_APPLY_DELAY_MS without typing.
      case LightingKeyAction::RestartEditTimer:
        ::SetTimer(Handle(), EDIT_APPLY_TIMER, LIGHT_EDIT_APPLY_DELAY_MS, nullptr);
        break;
      case LightingKeyAction::PassOn:
        break;
    }
  }
  // Except for swallowed keys, the message still goes through the dialog's usual handling after
  // the action.
  return CDialog::PreTranslateMessage(msg);
}

void CLightingDlg::OnTimer(UINT_PTR id) {
  // Timers other than the edit timer are passed on.
  if (id == EDIT_APPLY_TIMER) ApplyEdits();
  else CDialog::OnTimer(id);
}

LRESULT CLightingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case korvex::SLIDER_POSITION_MSG: {
      const int id = static_cast<int>(lParam);
      // The slider's id arrives in lParam and its position in wParam. The editor may refuse the
      // move or change the position.
      const std::optional<int> position = editor_.SliderMoved(id, static_cast<int>(wParam));
      if (!position) return 0;
      // The slider is set to the position the editor kept. A colour slider move is shown through
      // the preset buttons, which also set that slider.
      if (id == SLIDER_BRIGHT_ID) brightSlider_.SetPos(*position);
      else if (id == SLIDER_SPEED_ID) speedSlider_.SetPos(*position);
      else ShowPresets();
      return 0;
    }
    case korvex::MENU_SELECT_MSG:
      // This reverses the shift made in the effect list's choice handler.
      ChooseEffect(static_cast<int>(static_cast<uint64_t>(lParam) >> 16));
      return 0;
    case WM_LBUTTONDOWN:
      // Clicks reach here from the panel's background and from the disabled palette over it.
      PickAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      OnPointerMoved(wParam);
      return 0;
    case WM_PAINT: {
      korvex::CPaintDC dc(Handle());
      Paint(dc);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the painting covers everything
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CLightingDlg::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  korvex::COffscreenPaint paint(target, client);
  const HDC dc = paint.Dc();
  // The base picture is copied at its own size. A plain fill is used only when there is no base
  // picture.
  if (base_) {
    korvex::CMemoryDC source(dc);
    korvex::CSelectObject select(source, base_->Handle());
    BitBlt(dc, 0, 0, base_->Width(), base_->Height(), source, 0, 0, SRCCOPY);
  } else {
    korvex::FillPlain(dc, client);
  }
  // Frames and letters are drawn only while the colour picker shows. This is why ShowControls
  // invalidates their area.
  if (!editor_.Controls().colourPicker) return;
  // The edits' frames and the letters before them.
  korvex::CPen pen(CreatePen(PS_SOLID, 1, kEditFrame));
  korvex::CSelectObject selectPen(dc, pen);
  korvex::CSelectObject selectBrush(dc, GetStockObject(NULL_BRUSH));
  korvex::CFont font(CreateFontW(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Arial"));
  korvex::CSelectObject selectFont(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kEditLetter);
  for (size_t i = 0; i < editPlaces_.size(); ++i) {
    const RECT& place = editPlaces_[i];
    // The frame sits one pixel outside the edit, and NULL_BRUSH leaves the inside to the edit.
    Rectangle(dc, place.left - 1, place.top - 1, place.right + 1, place.bottom + 1);
    // The letter is centred in a 13-pixel column ending 3 pixels left of the edit: for an edit
    // whose left is 100, that column is 84 to 97.
    RECT letter{place.left - 16, place.top, place.left - 3, place.bottom};
    DrawTextW(dc, &kEditLetters[i], 1, &letter, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}
