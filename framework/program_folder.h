#pragma once
// The folder of the running program's file.

#include <filesystem>

namespace korvex {

// The folder that holds the running .exe; empty when the platform cannot
// name it.
std::filesystem::path RunningProgramFolderPath();

}  // namespace korvex
