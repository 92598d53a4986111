#pragma once
// Opening Korvex from the tray: the main window comes forward when it is
// already open, otherwise Korvex.exe of the program folder is started.

#include <cstdint>
#include <filesystem>
#include <string_view>

class ITrayDesktop {
 public:
  virtual ~ITrayDesktop() = default;
  // The top-level window with exactly this name, or 0.
  virtual uintptr_t FindTopLevelWindow(std::u16string_view name) = 0;
  // Restores the window if it is minimised and puts it in front.
  virtual void BringForward(uintptr_t window) = 0;
  // Opens the file with the shell's "open" verb; false when that failed.
  virtual bool OpenFile(const std::filesystem::path& file) = 0;
};

// The main program's window name and file.
constexpr std::u16string_view KORVEX_MAIN_WINDOW_NAME = u"Korvex";
constexpr std::u16string_view KORVEX_MAIN_PROGRAM_FILE = u"Korvex.exe";

void OpenKorvex(ITrayDesktop& desktop, const std::filesystem::path& programFolder);
