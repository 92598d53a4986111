/*
 * Performs the settings page's writes. Settings go to config.ini through CConfigStore, list
 * entries go to config.ini and the link file through CIniFile, and profile files are written,
 * copied and deleted as whole files. Each method builds its store or file object per call from
 * dataFolder_ and answers whether every write succeeded.
 */
#include "settings/core/page_files.h"

#include <string>
#include <system_error>

#include "store/config_store.h"
#include "store/data_file_path.h"
#include "store/ini_file.h"
#include "store/number_text.h"
#include "store/profile_file.h"
#include "xml/atomic_file.h"
#include "xml/file_bytes.h"

bool CPageFiles::SaveSetting(PageSetting setting, int32_t value) {
  const CConfigStore store(dataFolder_, nullptr);
  switch (setting) {
    case PageSetting::Profile:
      return store.SaveProfilePosition(value);
    case PageSetting::Language:
      return store.SaveLanguage(value);
    // Autorun breaks out so that the save after the switch also takes any value outside the listed
    // cases.
    case PageSetting::Autorun:
      break;
  }
  return store.SaveAutorun(value);
}

bool CPageFiles::WriteListName(int position, std::u16string_view name) {
  std::filesystem::path link;
  if (dataFolder_.empty() || !korvex::BuildDataFilePath(dataFolder_, u"Profiles", name, u".ini", {}, link))
    return false;
  // The entry the list reads for this position: a position may show another
  // section than its own number.
  int32_t section = CConfigStore(dataFolder_, nullptr).ReadModeSlot(position);
  // When ReadModeSlot answers -1, the position's own number names the section: position 2 then
  // writes the entry MyXlistIconInfo2.
  if (section == -1) section = position;
  const CIniFile config(dataFolder_ / "config.ini");
  const std::u16string entry = u"MyXlistIconInfo" + FormatDecimal(section);
  // The && chain stops at the first failed write, so the later keys and the link file are left
  // unwritten.
  return config.WriteIniInt(entry, u"ProfileID", position) && config.WriteIniString(entry, u"ProfileName", name) &&
         config.WriteIniString(entry, u"ProfileIconName", u"") && config.WriteIniInt(entry, u"ProfileColor", 0) &&
         CIniFile(link).WriteIniString(u"GROUP", u"CurrentProfileName", name);
}

bool CPageFiles::WriteProfile(std::u16string_view name, const tagPROFILE_DATA& profile) {
  return WriteProfileFile(dataFolder_, name, profile);
}

bool CPageFiles::CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string bytes;
  // Reads the whole source into memory before replacing the target, so a failed read writes
  // nothing.
  return korvex::xml::ReadFileBytes(from, bytes, nullptr) && korvex::ReplaceFileContents(to, bytes);
}

bool CPageFiles::RemoveFile(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload does not throw, and removing a missing path sets no error, so a file
  // that was never there counts as removed.
  std::filesystem::remove(file, error);
  return !error;
}
