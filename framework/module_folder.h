#pragma once
// The folder of the module (program or library) the framework is linked
// into, ending with a separator: in a program the running program's folder,
// inside Setting.dll the library's folder, never the host program's. Names
// of any length are read whole.

#include <filesystem>

namespace korvex {

std::filesystem::path ModuleFolder();

}  // namespace korvex
