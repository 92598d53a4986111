#pragma once
// The tray icon's menu as a list of lines, built from the texts of the
// moment: open Korvex (the default line, also what a double click does),
// the current profile as an inactive line when there is one, and exit.

#include <cstdint>
#include <string>
#include <vector>

#include "tray/core/tray_texts.h"

enum class TrayCommand : uint32_t { kNone = 0, kOpen = 1001, kExit = 1002 };

struct TrayMenuLine {
  enum class Kind { kCommand, kInactive, kSeparator };
  Kind kind;
  TrayCommand command;  // kNone unless a command line
  // As the menu shows it: an ampersand of a name is doubled, since the menu
  // would take a single one as the mark of an access key.
  std::u16string text;
  bool isDefault;
};

std::vector<TrayMenuLine> BuildTrayMenu(const TrayTexts& texts);

// The command a click on the icon gives: a double click opens Korvex; the
// menu opens on the secondary button, which the window handles itself.
TrayCommand CommandForIconClick(uint32_t mouseMessage);
