#pragma once
// Which names the page gives a profile: a profile's name is the base name of
// its profile and link files, so it must be a file name on Windows.

#include <string>
#include <string_view>

// True when `name` can name the profile's files: not empty, none of
// < > : " / \ | ? * or control characters, not ending in a dot or a blank,
// and not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without
// an extension, in any case).
bool IsUsableProfileName(std::u16string_view name);

// "Profile <position>", the name a reset gives the profile.
std::u16string DefaultProfileName(int position);
