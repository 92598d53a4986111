#pragma once
// The settings library's data folder: "Korvex" below the per-user
// application-data folder, with its Profiles folder.

#include <filesystem>

#include "store/data_folder.h"

// Creates the missing levels of Korvex and Korvex\Profiles and returns the
// data folder (ending with a separator); empty when the platform names no
// application-data folder.
std::filesystem::path SetUpSettingsDataFolder(IAppDataLocator& locator);
