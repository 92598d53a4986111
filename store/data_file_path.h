#pragma once
// Paths of the files the store keeps under the data folder (profile, link and
// macro files), built from a base name chosen by the user.
//
// The data folder is the full path of the per-user data folder, with or
// without a trailing separator; an empty data folder means it could not be
// named, and no path under it is built.

#include <filesystem>
#include <string_view>

namespace korvex {

// True when `name` names a file inside one folder: it holds no folder
// separator ('/' or '\'), no colon (drive or stream name) and no NUL. Names
// come from the user and from imported files, so anything else could reach
// outside the folder.
bool IsPlainFileName(std::u16string_view name);

// True when `name` followed by an extension can be the name of a file of its
// own in the data folder on Windows: it is not empty, holds none of the
// characters Windows refuses in file names (control characters and
// < > : " / \ | ? *), and is not a device name (CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM1 to COM9, LPT1 to LPT9, in any case, with any extension and
// blanks before the extension), which Windows would take for the device
// instead of a file. Profile and macro names are checked with it before
// anything is written under them.
bool CanBeFileName(std::u16string_view name);

// `folder`/(name + extension) when `folder` is given, else
// `dataFolder`/`subFolder`/(name + extension). False, with `path` cleared,
// when the name is not a plain file name (with `folder`: a file the user chose
// in a dialog, whose name may be empty, as in ".profile") or cannot be a file
// name (in the data folder, see CanBeFileName), when the folder to use is
// empty, or when the text cannot be represented as a path on this system.
bool BuildDataFilePath(const std::filesystem::path& dataFolder, std::u16string_view subFolder,
                       std::u16string_view name, std::u16string_view extension,
                       const std::filesystem::path& folder, std::filesystem::path& path);

}  // namespace korvex
