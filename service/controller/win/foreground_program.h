#pragma once
// The image name (file name of the program) of the process that owns the
// foreground window, as the linked-program watch sees it. Needs only the
// window and process services, so a small helper program can ask the same.

#include <optional>
#include <string>

// None when no window is in front or its process cannot be found.
std::optional<std::u16string> ForegroundProgramImageName();
