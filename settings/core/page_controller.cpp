#include "settings/core/page_controller.h"

#include <utility>

#include "keyboard/keyboard_layout.h"
#include "service/hid_messages.h"
#include "service/window_names.h"
#include "settings/core/page_messages.h"
#include "settings/core/settings_menu.h"

namespace {

constexpr std::u16string_view kTrayProgramFile = u"Beaconet.exe";
constexpr std::u16string_view kKeyTableFile = u"table.xml";

// The usage code a key sends in the factory state: the default key map's
// entry at the key's matrix position.
uint8_t FactoryUsage(int key) { return keyboard::kDefaultKeyMap[keyboard::kKeyMatrixPosition[key]]; }

}  // namespace

CPageController::CPageController(const PageSeams& seams, CSkinFiles& skin, std::filesystem::path dataFolder)
    : seams_(seams),
      skin_(skin),
      profiles_(seams, modes_, std::move(dataFolder)) {}

// ---- Start ----

void CPageController::Initialise() {
  profiles_.Load();
  keyNames_.emplace(seams_.layout, skin_.ModuleFolder() / kKeyTableFile);
  tagCONFIG_DATA& working = profiles_.Working();
  skin_.LoadStringDocument(working.Language);
  seams_.view.BuildSkin();
  profiles_.SelectProfileOnPage(working.Profile);
  seams_.editors.Create();
  seams_.view.EnableButton(PageButton::Apply, true);
  StartTrayProgram();
  // The selection above does not change the position, so it leaves the
  // keys enabled.
  if (working.Profile == 0) profiles_.EnableKeys(false);
}

void CPageController::StartTrayProgram() {
  if (seams_.desktop.WindowExists(TRAY_WINDOW_NAME)) return;
  seams_.shell.Open(skin_.ModuleFolder() / kTrayProgramFile);
}

void CPageController::SetNeighbourDevices(std::u16string_view previous, std::u16string_view next) {
  previousDevice_ = previous;
  nextDevice_ = next;
}

// ---- Clicks ----

bool CPageController::AcceptClick() {
  seams_.editors.CloseLightingList();
  if (modes_.menuOpen) {
    modes_.menuOpen = false;
    seams_.view.CloseSettingsMenu();
    return false;
  }
  return !modes_.dialogOpen;
}

// ---- Requests ----

void CPageController::Perform(std::function<void()> request) {
  held_.push_back(std::move(request));
  if (performing_) return;
  struct Performing {
    bool& flag;
    explicit Performing(bool& f) : flag(f) { flag = true; }
    ~Performing() { flag = false; }
  } performing(performing_);
  while (!held_.empty()) {
    const std::function<void()> next = std::move(held_.front());
    held_.pop_front();
    next();
  }
  // A request may change the profile, the language or the view the labels
  // describe.
  RefreshKeyLabels();
}

void CPageController::SetDialogOpen(bool open) {
  modes_.dialogOpen = open;
  if (!open) {
    editingKey_ = -1;
    RefreshKeyLabels();
  }
  if (!open && heldSwitch_) {
    heldSwitch_ = false;
    Perform([this] { FollowKeyboard(); });
  }
}

// ---- Clicks ----

void CPageController::OnButton(PageButton button) {
  Perform([this, button] { Click(button); });
}

void CPageController::Click(PageButton button) {
  if (!AcceptClick()) {
    // A toggle button flips itself before it tells the page; an ignored
    // click must not leave it flipped.
    if (button == PageButton::Backlight) seams_.view.SetBacklightSelected(modes_.lightingView);
    return;
  }
  switch (button) {
    case PageButton::Setting:
      modes_.menuOpen = true;
      seams_.view.OpenSettingsMenu();
      break;
    case PageButton::Minimise:
      seams_.view.MinimiseHost();
      break;
    case PageButton::Close:
      if (profiles_.ConfirmDiscardChanges()) seams_.view.CloseHost();
      break;
    case PageButton::Ok:
      if (profiles_.ApplyChanges(0)) seams_.view.CloseHost();
      break;
    case PageButton::Apply:
      profiles_.ApplyChanges(0);
      break;
    case PageButton::Cancel:
      seams_.view.CloseHost();
      break;
    case PageButton::Macro:
      if (seams_.editors.OpenMacroEditor()) modes_.dialogOpen = true;
      break;
    case PageButton::Backlight:
      ToggleLightingView();
      break;
    case PageButton::Reset:
      profiles_.ResetCurrentProfile();
      break;
    case PageButton::Export:
      profiles_.ExportProfile();
      break;
    case PageButton::Import:
      profiles_.ImportProfile();
      break;
    case PageButton::Launch:
    case PageButton::FunctionLabel:
    case PageButton::KeyLabel:
      break;
  }
}

void CPageController::ToggleLightingView() {
  if (modes_.lightingView) {
    modes_.lightingView = false;
    modes_.dialogOpen = false;
    seams_.editors.ShowLighting(false);
    seams_.view.ShowKeys(true);
  } else if (seams_.editors.ShowLighting(true)) {
    modes_.lightingView = true;
    // Lighting edits that were not applied are dropped.
    profiles_.DropLightingEdits();
    seams_.editors.RefreshLighting();
    seams_.view.ShowKeys(false);
  }
  seams_.view.SetBacklightSelected(modes_.lightingView);
}

void CPageController::OnProfileButton(int position) {
  Perform([this, position] { SelectByClick(position); });
}

void CPageController::SelectByClick(int position) {
  if (!IsListPosition(position)) return;
  if (!AcceptClick()) {
    seams_.view.SelectProfileButton(profiles_.Working().Profile);
    return;
  }
  seams_.view.SelectProfileButton(position);
  if (!profiles_.ConfirmDiscardChanges()) {
    // The edits could not be saved: they stay, and so does the position.
    seams_.view.SelectProfileButton(profiles_.Working().Profile);
    return;
  }
  profiles_.SelectProfileOnPage(position);
  profiles_.PostToService(WM_HID_PROFILE_INDEX, profiles_.Working().Profile, 0);
}

void CPageController::OnKeyButton(int key) {
  Perform([this, key] { OpenKey(key); });
}

void CPageController::OpenKey(int key) {
  if (key < 0 || key >= KEY_COUNT || !AcceptClick()) return;
  modes_.selectedKey = key;
  if (seams_.editors.OpenKeyAssignment(key, FactoryUsage(key), profiles_.Working().current.keys[key])) {
    modes_.dialogOpen = true;
    editingKey_ = key;
  }
}

void CPageController::OnMenuChoice(int identifier) {
  Perform([this, identifier] { Choose(identifier); });
}

void CPageController::Choose(int identifier) {
  if (modes_.menuOpen) {
    modes_.menuOpen = false;
    seams_.view.CloseSettingsMenu();
  }
  const std::optional<SettingsMenuItem> item = FindSettingsMenuItem(identifier);
  if (!item) return;
  switch (item->action) {
    case SettingsMenuAction::ImportProfile:
      profiles_.ImportProfile();
      break;
    case SettingsMenuAction::ExportProfile:
      profiles_.ExportProfile();
      break;
    case SettingsMenuAction::Language:
      profiles_.Working().Language = static_cast<uint8_t>(item->languageCode);
      ApplyLanguage();
      break;
  }
}

bool CPageController::OnPageMouseDown() {
  seams_.editors.CloseLightingList();
  if (modes_.menuOpen) {
    modes_.menuOpen = false;
    seams_.view.CloseSettingsMenu();
  }
  return !modes_.dialogOpen;
}

// ---- The pointer over the keyboard ----

void CPageController::OnKeyHover(int key, bool hover, bool overKeyboard) {
  if (key < 0 || key >= KEY_COUNT) return;
  const bool changed = hover ? pointer_.HoverStarted(key) : pointer_.HoverEnded(key, overKeyboard);
  if (changed) RefreshKeyLabels();
}

void CPageController::OnPointerMoved(bool overKeyboard) {
  if (pointer_.Moved(overKeyboard)) RefreshKeyLabels();
}

// Keys are described only where they can be clicked: not in the PC mode
// (the keys are disabled) and not in the lighting view (they are hidden).
int CPageController::LabelledKey() {
  if (modes_.lightingView || profiles_.Working().Profile == 0) return -1;
  if (const int pointed = pointer_.PointedKey(); pointed >= 0) return pointed;
  return modes_.dialogOpen ? editingKey_ : -1;
}

void CPageController::RefreshKeyLabels() {
  if (!keyNames_) return;  // not started
  KeyLabelTexts texts;
  if (const int key = LabelledKey(); key >= 0)
    texts = KeyLabelFor(*keyNames_, skin_.StringDocument(), FactoryUsage(key), profiles_.Working().current.keys[key]);
  if (texts == shownLabels_) return;
  shownLabels_ = texts;
  seams_.view.ShowKeyLabels(texts.key, texts.FunctionCaption());
}

// ---- Messages ----

void CPageController::OnServiceProfileIndex(intptr_t position) {
  if (!IsListPosition(position)) return;
  // The latest switch counts; until the page follows it, saves leave the
  // keyboard alone.
  modes_.keyboardPosition = static_cast<int>(position);
  // An open editor edits the current profile in place: the switch waits
  // until it has closed.
  if (modes_.dialogOpen) {
    heldSwitch_ = true;
    return;
  }
  // Held when it arrived inside another request: the page may have told the
  // service another position meanwhile, so it is told again.
  const bool held = performing_;
  Perform([this, held] { FollowKeyboard(held); });
}

void CPageController::FollowKeyboard(bool tellService) {
  if (!modes_.keyboardPosition) return;  // an earlier request followed already
  const int position = *modes_.keyboardPosition;
  if (position != profiles_.Working().Profile) {
    // Edits belong to the profile they were made on: the user is asked about
    // them before the page leaves it.
    if (!profiles_.ConfirmDiscardChanges()) return;
    profiles_.SelectProfileOnPage(position);
  }
  modes_.keyboardPosition.reset();
  if (tellService) profiles_.PostToService(WM_HID_PROFILE_INDEX, position, 0);
}

void CPageController::OnKeyboardLighting(uint32_t message, uintptr_t position, intptr_t value) {
  profiles_.TakeKeyboardLighting(message, position, value);
}

void CPageController::OnKeyAssigned(uintptr_t wParam) {
  if (wParam != KEY_ASSIGNED_DONE || modes_.selectedKey < 0) return;
  profiles_.RefreshKeyMark(modes_.selectedKey);
  RefreshKeyLabels();
}

void CPageController::OnRecordingState(uintptr_t wParam) {
  const bool enable = wParam != 0;
  for (PageButton button : {PageButton::Minimise, PageButton::Close, PageButton::Apply})
    seams_.view.EnableButton(button, enable);
}

void CPageController::OnLightingApply() {
  Perform([this] { profiles_.ApplyLighting(); });
}

// ---- Page operations ----

void CPageController::ApplyLanguage() {
  skin_.LoadStringDocument(profiles_.Working().Language);
  profiles_.SaveLanguage();
  seams_.view.RefreshTexts();
  seams_.editors.ReloadCaptions();
}
