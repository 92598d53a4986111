#include "settings/core/page_profiles.h"

#include <system_error>

#include "keyboard/keyboard_layout.h"
#include "service/hid_messages.h"
#include "service/window_names.h"
#include "settings/core/warning_kinds.h"
#include "store/data_file_path.h"
#include "store/fixed_text.h"
#include "store/number_text.h"
#include "store/profile_file.h"
#include "xml/atomic_file.h"
#include "xml/file_bytes.h"

namespace {

constexpr std::u16string_view kTrayProgramFile = u"Beaconet.exe";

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

bool CPageProfiles::PostToService(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return seams_.desktop.PostToWindow(SERVICE_WINDOW_NAME, message, wParam, lParam);
}

bool CPageProfiles::ReadProfile(std::u16string_view name, tagPROFILE_DATA& profile) const {
  ResetProfileData(profile);
  return ReadProfileFile(dataFolder_, name, profile);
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

void CPageProfiles::ConfirmDiscardChanges() {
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

void CPageProfiles::ResetCurrentProfile() {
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

void CPageProfiles::RenameCurrentProfile(std::u16string_view newName) {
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
  if (!source.empty()) CopyFileReplacing(source, *file);
}

// ---- Apply ----

void CPageProfiles::ApplyChanges(int flag) {
  PostToService(WM_HID_SHOW_PROGRESS, 0, 0);
  store_.SaveConfig(*working_);
  WriteProfileFile(dataFolder_, ProfileName(working_->Profile), working_->current);
  lightingSnapshot_ = working_->current.lighting;
  PostToService(WM_HID_APPLY_PROFILE, 1, flag);
}

void CPageProfiles::ApplyLighting() {
  store_.SaveConfig(*working_);
  WriteProfileFile(dataFolder_, ProfileName(working_->Profile), working_->current);
  PostToService(WM_HID_APPLY_LIGHTING, working_->Profile, 0);
  lightingSnapshot_ = working_->current.lighting;
}

void CPageProfiles::SaveLanguage() { store_.SaveConfig(*working_); }

// ---- Keys ----

void CPageProfiles::RefreshKeyMark(int key) {
  const KeyMark mark = KeyMarkFor(working_->current.keys[key].bySelFunc);
  if (mark == shownMarks_[key]) return;
  shownMarks_[key] = mark;
  seams_.view.ShowKeyMark(key, mark);
}

void CPageProfiles::RefreshKeyMarks() {
  for (int key = 0; key < KEY_COUNT; ++key) RefreshKeyMark(key);
  if (modes_.lightingView) seams_.editors.RefreshLighting();
}

void CPageProfiles::EnableKeys(bool enable) { seams_.view.EnableKeys(enable, modes_.selectedKey); }
