#include "settings/core/page_profiles.h"

#include "service/hid_messages.h"
#include "service/window_names.h"
#include "settings/core/key_effect.h"
#include "settings/core/warning_kinds.h"
#include "store/data_file_path.h"
#include "store/fixed_text.h"
#include "store/number_text.h"
#include "store/profile_file.h"

namespace {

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

// The name an imported file is read under: a profile file's name without its
// extension, in any case ("shared.PROFILE" is "shared", and ".profile", the
// name export proposes, is the empty name). Any other file keeps its whole
// name, so the read looks for "<name>.profile" beside it and finds nothing
// rather than a different file.
std::u16string ImportName(const std::filesystem::path& file) {
  const std::u16string name = file.filename().u16string();
  constexpr std::u16string_view kProfile = u".profile";
  if (name.size() < kProfile.size()) return name;
  const std::size_t stem = name.size() - kProfile.size();
  for (std::size_t i = 0; i < kProfile.size(); ++i) {
    char16_t c = name[stem + i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kProfile[i]) return name;
  }
  return name.substr(0, stem);
}

}  // namespace

CPageProfiles::CPageProfiles(const PageSeams& seams, const PageModes& modes, std::filesystem::path dataFolder)
    : seams_(seams),
      modes_(modes),
      dataFolder_(std::move(dataFolder)),
      store_(dataFolder_, nullptr),
      working_(std::make_unique<tagCONFIG_DATA>()),
      saved_(std::make_unique<tagCONFIG_DATA>()),
      scratch_(std::make_unique<tagPROFILE_DATA>()) {
  // A new key button shows its normal look.
  shownMarks_.fill(KeyMark::Default);
}

void CPageProfiles::Load() {
  InitConfig(*working_);
  // Keeps a stored PC mode, as the service does, so that page and service
  // agree about the current position after a restart.
  store_.LoadValidConfig(*working_);
  *saved_ = *working_;
}

// ---- Profiles ----

std::u16string_view CPageProfiles::ProfileName(int position) const {
  return FixedTextView(working_->profiles[position].ProfileName);
}

bool CPageProfiles::ListShows(std::u16string_view name) const {
  for (int position = 0; position < PROFILE_COUNT; ++position)
    if (ProfileName(position) == name) return true;
  return false;
}

bool CPageProfiles::PostToService(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return seams_.desktop.PostToWindow(SERVICE_WINDOW_NAME, message, wParam, lParam);
}

bool CPageProfiles::ReadProfile(std::u16string_view name, tagPROFILE_DATA& profile) const {
  ResetProfileData(profile);
  return ReadProfileFile(dataFolder_, name, profile);
}

bool CPageProfiles::WriteFailed() {
  seams_.questions.AskWarning(WARNING_WRITE_FAILED);
  return false;
}

void CPageProfiles::SelectProfileOnPage(int position) {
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

bool CPageProfiles::ConfirmDiscardChanges() {
  const int position = working_->Profile;
  const std::u16string_view name = ProfileName(position);
  if (name == FixedTextView(saved_->profiles[position].ProfileName)) {
    // Compared with the file as a fresh selection would load it, so a
    // missing file compares equal to an untouched profile.
    ReadProfile(name, *scratch_);
    ValidateLoadedLighting(*scratch_);
    if (!ProfileKeysDiffer(working_->current, *scratch_)) return true;
  }
  if (seams_.questions.AskWarning(WARNING_SAVE_CHANGES) == WARNING_CONFIRMED) return ApplyChanges(0);
  *working_ = *saved_;
  return true;
}

void CPageProfiles::ResetCurrentProfile() {
  if (seams_.questions.AskWarning(WARNING_RESET_PROFILE) != WARNING_CONFIRMED) return;
  const int position = working_->Profile;
  const auto before = std::make_unique<tagPROFILE_DATA>(working_->current);
  // The factory state of the position, its lighting colour included.
  SetProfileDefaults(position, working_->current, true);
  if (!RenameCurrentProfile(DefaultProfileName(position))) {
    // Nothing was reset: the page shows what the files still hold.
    working_->current = *before;
    return;
  }
  seams_.view.EnableButton(PageButton::Launch, false);
  seams_.editors.RefreshLighting();
  RefreshKeyMarks();
  ApplyChanges(1);
}

bool CPageProfiles::RenameCurrentProfile(std::u16string_view newName) {
  const int position = working_->Profile;
  const std::u16string oldName(ProfileName(position));
  if (newName.empty()) newName = oldName;
  if (newName == oldName) return true;
  // The name names the profile's files: one that cannot is refused before
  // anything is written.
  if (!korvex::CanBeFileName(newName)) return WriteFailed();

  // The old link file (the programs linked to the profile) is copied first
  // and deleted last, only when the list took the new name and no position
  // shows the old one any more.
  const std::filesystem::path oldLink = ProfilesFile(dataFolder_, oldName, u".ini");
  const std::filesystem::path newLink = ProfilesFile(dataFolder_, newName, u".ini");
  std::error_code ignored;
  if (!oldLink.empty() && std::filesystem::exists(oldLink, ignored) && !seams_.files.CopyFileOver(oldLink, newLink))
    return WriteFailed();
  if (!seams_.files.WriteListName(position, newName)) return WriteFailed();
  ReloadList();
  if (ProfileName(position) != newName) return WriteFailed();
  CopyFixedText(saved_->profiles[position].ProfileName, newName);
  if (!oldLink.empty() && !ListShows(oldName)) seams_.files.RemoveFile(oldLink);
  return true;
}

void CPageProfiles::ReloadList() {
  // The page's own settings stay. config.ini may still hold an older
  // position when the service has not stored the page's last selection (it
  // is not running, or has not got to it), and taking that would write this
  // profile under another position's name.
  const tagCONFIG_DATA settings = *working_;
  store_.LoadConfig(*working_);
  working_->Plug = settings.Plug;
  working_->Profile = settings.Profile;
  working_->Language = settings.Language;
  working_->UI_Autorun = settings.UI_Autorun;
}

void CPageProfiles::ImportProfile() {
  const std::optional<std::filesystem::path> file = seams_.questions.ChooseImportFile();
  if (!file) return;
  ReadProfileFile(dataFolder_, ImportName(*file), working_->current, file->parent_path());
  ValidateLoadedLighting(working_->current);
  RefreshKeyMarks();
}

void CPageProfiles::ExportProfile() {
  const std::optional<std::filesystem::path> file = seams_.questions.ChooseExportFile();
  if (!file) return;
  // The file Apply writes for the current position: the export holds what
  // was last applied, not edits made since.
  const std::filesystem::path source = ProfilesFile(dataFolder_, ProfileName(working_->Profile), u".profile");
  if (source.empty() || !seams_.files.CopyFileOver(source, *file)) WriteFailed();
}

// ---- Apply ----

bool CPageProfiles::WriteWorkingData(bool withPosition) {
  const bool written = (!withPosition || seams_.files.SaveSetting(PageSetting::Profile, working_->Profile)) &&
                       seams_.files.SaveSetting(PageSetting::Language, working_->Language) &&
                       seams_.files.SaveSetting(PageSetting::Autorun, working_->UI_Autorun) &&
                       seams_.files.WriteProfile(ProfileName(working_->Profile), working_->current);
  return written || WriteFailed();
}

bool CPageProfiles::KeyboardElsewhere() const {
  return modes_.keyboardPosition && *modes_.keyboardPosition != working_->Profile;
}

bool CPageProfiles::ApplyChanges(int flag) {
  const bool keyboardElsewhere = KeyboardElsewhere();
  // The service downloads what is on disk: nothing is posted unless all of
  // it was written.
  if (!WriteWorkingData(!keyboardElsewhere)) return false;
  lightingSnapshot_ = working_->current.lighting;
  *saved_ = *working_;
  if (keyboardElsewhere) return true;
  PostToService(WM_HID_SHOW_PROGRESS, 0, 0);
  PostToService(WM_HID_APPLY_PROFILE, 1, flag);
  return true;
}

void CPageProfiles::ApplyLighting() {
  const bool keyboardElsewhere = KeyboardElsewhere();
  if (!WriteWorkingData(!keyboardElsewhere)) return;
  lightingSnapshot_ = working_->current.lighting;
  saved_->current.lighting = lightingSnapshot_;
  // The service makes the position it downloads current: not while the
  // keyboard is on another one.
  if (!keyboardElsewhere) PostToService(WM_HID_APPLY_LIGHTING, working_->Profile, 0);
}

void CPageProfiles::SaveLanguage() {
  saved_->Language = working_->Language;
  if (!seams_.files.SaveSetting(PageSetting::Language, working_->Language)) WriteFailed();
}

void CPageProfiles::TakeKeyboardLighting(uint32_t message, uintptr_t position, intptr_t value) {
  if (position != working_->Profile || value < 0) return;
  uint8_t tagLIGHT_SETTING::*field = nullptr;
  intptr_t highest = 0;
  switch (message) {
    case WM_HID_LIGHT_EFFECT:
      field = &tagLIGHT_SETTING::byLightEffect;
      highest = 20;
      break;
    case WM_HID_LIGHT_DIRECTION:
      field = &tagLIGHT_SETTING::byLightEffectDirect;
      highest = 2;
      break;
    case WM_HID_LIGHT_BRIGHTNESS:
      field = &tagLIGHT_SETTING::byLightBright;
      highest = 4;
      break;
    default:
      return;
  }
  if (value > highest) return;
  const auto taken = static_cast<uint8_t>(value);
  working_->current.lighting.*field = taken;
  saved_->current.lighting.*field = taken;
  lightingSnapshot_.*field = taken;
  if (modes_.lightingView) seams_.editors.LightingChangedOnKeyboard();
}

// ---- Keys ----

void CPageProfiles::RefreshKeyMark(int key) {
  const KeyMark mark = KeyMarkOf(working_->current.keys[key]);
  if (mark == shownMarks_[key]) return;
  shownMarks_[key] = mark;
  seams_.view.ShowKeyMark(key, mark);
}

void CPageProfiles::RefreshKeyMarks() {
  for (int key = 0; key < KEY_COUNT; ++key) RefreshKeyMark(key);
  if (modes_.lightingView) seams_.editors.RefreshLighting();
}

void CPageProfiles::EnableKeys(bool enable) { seams_.view.EnableKeys(enable, modes_.selectedKey); }
