#pragma once
// What the tray program shows, in the language of config.ini: the menu's
// texts, the current profile's name and the plug balloons' texts. Read anew
// each time they are shown, so a language or profile the service or the
// settings page changed is followed without watching the files.
//
// Texts come from section TRAY of the language's string file in the program
// folder; a text that file lacks falls back to English, so the menu never
// has an empty line to click. config.ini is only read, never written.

#include <filesystem>
#include <string>

struct TrayTexts {
  std::u16string open;
  std::u16string exit;
  // "Profile: Gaming"; empty when config.ini names no profile.
  std::u16string currentProfile;
  std::u16string connected;
  std::u16string disconnected;
};

// `dataFolder` holds config.ini (it may be missing: English, no profile line).
TrayTexts ReadTrayTexts(const std::filesystem::path& programFolder, const std::filesystem::path& dataFolder);
