#include "settings/core/page_controller.h"

#include <system_error>

#include "keyboard/keyboard_layout.h"
#include "service/hid_messages.h"
#include "service/window_names.h"
#include "settings/core/page_messages.h"
#include "settings/core/settings_menu.h"
#include "settings/core/warning_kinds.h"
#include "store/data_file_path.h"
#include "store/fixed_text.h"
#include "store/number_text.h"
#include "store/profile_file.h"
#include "xml/atomic_file.h"
#include "xml/file_bytes.h"

namespace {

constexpr std::u16string_view kTrayProgramFile = u"Beaconet.exe";

bool IsListPosition(intptr_t position) { return position >= 0 && position < PROFILE_COUNT; }

std::u16string DefaultProfileName(int position) { return u"Profile " + FormatDecimal(position); }

// The file of a profile named `name` in the data folder's Profiles folder
// (`extension` ".profile" or, for its link file, ".ini"); empty when the name
// cannot name a file there.
std::filesystem::path ProfilesFile(const std::filesystem::path& dataFolder, std::u16string_view name,
                                   std::u16string_view extension) {
  std::filesystem::path path;
  korvex::BuildDataFilePath(dataFolder, u"Profiles", name, extension, {}, path);
  return path;
}

// Makes `to` a copy of `from`, replacing any file there in one step, so a
// failed copy leaves the old file whole. The platform's own copy is not
// used: some runtimes take every existing file for the source itself and
// refuse to replace it.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string bytes;
  return korvex::xml::ReadFileBytes(from, bytes, nullptr) && korvex::ReplaceFileContents(to, bytes);
}

// The name an imported file is read under: a profile file's name without its
// extension. Any other file keeps its whole name, so the read looks for
// "<name>.profile" beside it and finds nothing rather than a different file.
std::u16string ImportName(const std::filesystem::path& file) {
  const std::u16string extension = file.extension().u16string();
  constexpr std::u16string_view kProfile = u".profile";
  bool isProfile = extension.size() == kProfile.size();
  for (std::size_t i = 0; isProfile && i < extension.size(); ++i) {
    char16_t c = extension[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    isProfile = c == kProfile[i];
  }
  return (isProfile ? file.stem() : file.filename()).u16string();
}

}  // namespace

CPageController::CPageController(const PageSeams& seams, CSkinFiles& skin, std::filesystem::path dataFolder)
    : seams_(seams),
      skin_(skin),
      dataFolder_(std::move(dataFolder)),
      store_(dataFolder_, nullptr),
      working_(std::make_unique<tagCONFIG_DATA>()),
      saved_(std::make_unique<tagCONFIG_DATA>()),
      scratch_(std::make_unique<tagPROFILE_DATA>()) {
  // A new key button shows its normal look.
  shownMarks_.fill(KeyMark::Default);
}

// ---- Start ----

void CPageController::Initialise() {
  InitConfig(*working_);
  // Keeps a stored PC mode, as the service does, so that page and service
  // agree about the current position after a restart.
  store_.LoadValidConfig(*working_);
  *saved_ = *working_;
  skin_.LoadStringDocument(working_->Language);
  seams_.view.BuildSkin();
  SelectProfileOnPage(working_->Profile);
  seams_.editors.Create();
  seams_.view.EnableButton(PageButton::Apply, true);
  StartTrayProgram();
  // The selection above does not change the position, so it leaves the
  // keys enabled.
  if (working_->Profile == 0) EnableKeys(false);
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
  if (menuOpen_) {
    menuOpen_ = false;
    seams_.view.CloseSettingsMenu();
    return false;
  }
  return !dialogOpen_;
}

void CPageController::OnButton(PageButton button) {
  if (!AcceptClick()) {
    // A toggle button flips itself before it tells the page; an ignored
    // click must not leave it flipped.
    if (button == PageButton::Backlight) seams_.view.SetBacklightSelected(lightingView_);
    return;
  }
  switch (button) {
    case PageButton::Setting:
      menuOpen_ = true;
      seams_.view.OpenSettingsMenu();
      break;
    case PageButton::Minimise:
      seams_.view.MinimiseHost();
      break;
    case PageButton::Close:
      ConfirmDiscardChanges();
      seams_.view.CloseHost();
      break;
    case PageButton::Ok:
      ApplyChanges(0);
      seams_.view.CloseHost();
      break;
    case PageButton::Apply:
      ApplyChanges(0);
      break;
    case PageButton::Cancel:
      seams_.view.CloseHost();
      break;
    case PageButton::Macro:
      if (seams_.editors.OpenMacroEditor()) dialogOpen_ = true;
      break;
    case PageButton::Backlight:
      ToggleLightingView();
      break;
    case PageButton::Reset:
      ResetCurrentProfile();
      break;
    case PageButton::Export:
      ExportProfile();
      break;
    case PageButton::Import:
      ImportProfile();
      break;
    case PageButton::Launch:
    case PageButton::FunctionLabel:
    case PageButton::KeyLabel:
      break;
  }
}

void CPageController::ToggleLightingView() {
  if (lightingView_) {
    lightingView_ = false;
    dialogOpen_ = false;
    seams_.editors.ShowLighting(false);
    seams_.view.ShowKeys(true);
  } else if (seams_.editors.ShowLighting(true)) {
    lightingView_ = true;
    // Lighting edits that were not applied are dropped.
    working_->current.lighting = lightingSnapshot_;
    seams_.editors.RefreshLighting();
    seams_.view.ShowKeys(false);
  }
  seams_.view.SetBacklightSelected(lightingView_);
}

void CPageController::OnProfileButton(int position) {
  if (!IsListPosition(position)) return;
  if (!AcceptClick()) {
    seams_.view.SelectProfileButton(working_->Profile);
    return;
  }
  seams_.view.SelectProfileButton(position);
  ConfirmDiscardChanges();
  SelectProfileOnPage(position);
  PostToService(WM_HID_PROFILE_INDEX, working_->Profile, 0);
}

void CPageController::OnKeyButton(int key) {
  if (key < 0 || key >= KEY_COUNT || !AcceptClick()) return;
  selectedKey_ = key;
  const uint8_t usageCode = keyboard::kDefaultKeyMap[keyboard::kKeyMatrixPosition[key]];
  if (seams_.editors.OpenKeyAssignment(key, usageCode, working_->current.keys[key])) dialogOpen_ = true;
}

void CPageController::OnMenuChoice(int identifier) {
  if (menuOpen_) {
    menuOpen_ = false;
    seams_.view.CloseSettingsMenu();
  }
  const std::optional<SettingsMenuItem> item = FindSettingsMenuItem(identifier);
  if (!item) return;
  switch (item->action) {
    case SettingsMenuAction::ImportProfile:
      ImportProfile();
      break;
    case SettingsMenuAction::ExportProfile:
      ExportProfile();
      break;
    case SettingsMenuAction::Language:
      working_->Language = static_cast<uint8_t>(item->languageCode);
      ApplyLanguage();
      break;
  }
}

bool CPageController::OnPageMouseDown() {
  seams_.editors.CloseLightingList();
  if (menuOpen_) {
    menuOpen_ = false;
    seams_.view.CloseSettingsMenu();
  }
  return !dialogOpen_;
}

// ---- Messages ----

void CPageController::OnServiceProfileIndex(intptr_t position) {
  if (IsListPosition(position) && position != working_->Profile) SelectProfileOnPage(static_cast<int>(position));
}

void CPageController::OnKeyAssigned(uintptr_t wParam) {
  if (wParam == KEY_ASSIGNED_DONE && selectedKey_ >= 0) RefreshKeyMark(selectedKey_);
}

void CPageController::OnRecordingState(uintptr_t wParam) {
  const bool enable = wParam != 0;
  for (PageButton button : {PageButton::Minimise, PageButton::Close, PageButton::Apply})
    seams_.view.EnableButton(button, enable);
}

void CPageController::OnLightingApply() {
  store_.SaveConfig(*working_);
  WriteProfileFile(dataFolder_, ProfileName(working_->Profile), working_->current);
  PostToService(WM_HID_APPLY_LIGHTING, working_->Profile, 0);
  lightingSnapshot_ = working_->current.lighting;
}

// ---- Profiles ----

std::u16string_view CPageController::ProfileName(int position) const {
  return FixedTextView(working_->profiles[position].ProfileName);
}

bool CPageController::PostToService(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return seams_.desktop.PostToWindow(SERVICE_WINDOW_NAME, message, wParam, lParam);
}

bool CPageController::ReadProfile(std::u16string_view name, tagPROFILE_DATA& profile) const {
  ResetProfileData(profile);
  return ReadProfileFile(dataFolder_, name, profile);
}

void CPageController::SelectProfileOnPage(int position) {
  if (!IsListPosition(position)) return;
  if (position != working_->Profile) EnableKeys(position != 0);
  working_->Profile = static_cast<uint8_t>(position);
  // Out-of-range lighting takes the position's defaults, and a profile
  // without a file the position's factory state; colour sets without a name
  // are named and cleared.
  const bool read = ReadProfile(ProfileName(position), working_->current);
  SetProfileDefaults(position, working_->current, !read);
  lightingSnapshot_ = working_->current.lighting;
  seams_.view.RepaintProfileIcon();
  seams_.view.SelectProfileButton(position);
  seams_.view.EnableButton(PageButton::Launch, false);
  RefreshKeyMarks();
  *saved_ = *working_;
}

void CPageController::ConfirmDiscardChanges() {
  const int position = working_->Profile;
  const std::u16string_view name = ProfileName(position);
  if (name == FixedTextView(saved_->profiles[position].ProfileName)) {
    // Compared with the file as a fresh selection would load it, so a
    // missing file compares equal to an untouched profile.
    ReadProfile(name, *scratch_);
    ValidateLoadedLighting(*scratch_);
    if (!ProfileKeysDiffer(working_->current, *scratch_)) return;
  }
  if (seams_.questions.AskWarning(WARNING_SAVE_CHANGES) == WARNING_CONFIRMED)
    ApplyChanges(0);
  else
    *working_ = *saved_;
}

void CPageController::ResetCurrentProfile() {
  if (seams_.questions.AskWarning(WARNING_RESET_PROFILE) != WARNING_CONFIRMED) return;
  const int position = working_->Profile;
  // The factory state of the position, its lighting colour included.
  SetProfileDefaults(position, working_->current, true);
  RenameCurrentProfile(DefaultProfileName(position));
  seams_.view.EnableButton(PageButton::Launch, false);
  seams_.editors.RefreshLighting();
  RefreshKeyMarks();
  ApplyChanges(1);
}

void CPageController::RenameCurrentProfile(std::u16string_view newName) {
  const int position = working_->Profile;
  const std::u16string oldName(ProfileName(position));
  if (newName.empty()) newName = oldName;
  if (newName == oldName) return;

  const std::filesystem::path oldLink = ProfilesFile(dataFolder_, oldName, u".ini");
  const std::filesystem::path newLink = ProfilesFile(dataFolder_, newName, u".ini");
  if (!oldLink.empty() && !newLink.empty()) CopyFileReplacing(oldLink, newLink);

  tagPROFILE_ICONINFO entry{};
  CopyFixedText(entry.ProfileName, newName);
  store_.WriteListEntry(position, entry);
  CopyFixedText(saved_->profiles[position].ProfileName, newName);
  std::error_code ignored;
  if (!oldLink.empty()) std::filesystem::remove(oldLink, ignored);

  // The list is read again; the page's own settings stay. config.ini may
  // still hold an older position when the service has not stored the
  // page's last selection (it is not running, or has not got to it), and
  // taking that would write this profile under another position's name.
  const tagCONFIG_DATA settings = *working_;
  store_.LoadConfig(*working_);
  working_->Plug = settings.Plug;
  working_->Profile = settings.Profile;
  working_->Language = settings.Language;
  working_->UI_Autorun = settings.UI_Autorun;
}

void CPageController::ImportProfile() {
  const std::optional<std::filesystem::path> file = seams_.questions.ChooseImportFile();
  if (!file) return;
  ReadProfileFile(dataFolder_, ImportName(*file), working_->current, file->parent_path());
  ValidateLoadedLighting(working_->current);
  RefreshKeyMarks();
}

void CPageController::ExportProfile() {
  const std::optional<std::filesystem::path> file = seams_.questions.ChooseExportFile();
  if (!file) return;
  // The file Apply writes for the current position: the export holds what
  // was last applied, not edits made since.
  const std::filesystem::path source = ProfilesFile(dataFolder_, ProfileName(working_->Profile), u".profile");
  if (!source.empty()) CopyFileReplacing(source, *file);
}

// ---- Apply ----

void CPageController::ApplyChanges(int flag) {
  PostToService(WM_HID_SHOW_PROGRESS, 0, 0);
  store_.SaveConfig(*working_);
  WriteProfileFile(dataFolder_, ProfileName(working_->Profile), working_->current);
  lightingSnapshot_ = working_->current.lighting;
  PostToService(WM_HID_APPLY_PROFILE, 1, flag);
}

void CPageController::ApplyLanguage() {
  skin_.LoadStringDocument(working_->Language);
  store_.SaveConfig(*working_);
  seams_.view.RefreshTexts();
  seams_.editors.ReloadCaptions();
}

// ---- Keys ----

void CPageController::RefreshKeyMark(int key) {
  const KeyMark mark = KeyMarkFor(working_->current.keys[key].bySelFunc);
  if (mark == shownMarks_[key]) return;
  shownMarks_[key] = mark;
  seams_.view.ShowKeyMark(key, mark);
}

void CPageController::RefreshKeyMarks() {
  for (int key = 0; key < KEY_COUNT; ++key) RefreshKeyMark(key);
  if (lightingView_) seams_.editors.RefreshLighting();
}

void CPageController::EnableKeys(bool enable) { seams_.view.EnableKeys(enable, selectedKey_); }
