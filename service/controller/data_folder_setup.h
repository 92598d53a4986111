#pragma once
// The data folder's first-run set-up: the Profiles and Macros folders and
// the four default profiles. The current profile's link file is the marker
// that the set-up has been done.

#include <filesystem>
#include <string_view>

#include "service/debug_trace.h"
#include "store/records.h"

// True when the link file of the profile named `currentProfileName` is
// missing (no file or folder of its name, or a name that cannot be a file
// name). False when there is no data folder.
bool NeedsDataFolderSetUp(const std::filesystem::path& dataFolder, std::u16string_view currentProfileName);

// Creates what the data folder lacks and nothing else: the "Profiles" folder,
// for each list entry of `config` its profile file (the forced defaults of its
// position) and its link file (recording its name), and the "Macros" folder.
// A file that exists, or whose existence cannot be told, is never written: a
// missing marker must not cost a user the profiles it marks. An entry whose
// name cannot be a file name gets no files, and a line on `trace` says so.
// Failures are ignored: the service then runs on its in-memory defaults.
void SetUpDataFolder(const std::filesystem::path& dataFolder, const tagCONFIG_DATA& config, const DebugTrace& trace);
