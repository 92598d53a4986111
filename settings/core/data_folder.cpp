/*
 * Creates Korvex and Korvex\Profiles, returning the first folder's path.
 */
#include "settings/core/data_folder.h"

std::filesystem::path SetUpSettingsDataFolder(IAppDataLocator& locator) {
  std::filesystem::path folder = EnsureDataFolder(locator, u"\\Korvex\\");
  EnsureDataFolder(locator, u"\\Korvex\\Profiles\\");
  return folder;
}
