#pragma once
// The folder of the module (program or library) this code is linked into,
// ending with a separator: inside Setting.dll the library's folder, never the
// host program's.

#include <filesystem>

std::filesystem::path ModuleFolder();
