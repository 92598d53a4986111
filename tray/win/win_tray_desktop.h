#pragma once
// The desktop as the tray program uses it: windows found by name, brought
// forward, and files opened through the shell.

#include "tray/core/open_korvex.h"

class CWinTrayDesktop final : public ITrayDesktop {
 public:
  uintptr_t FindTopLevelWindow(std::u16string_view name) override;
  void BringForward(uintptr_t window) override;
  bool OpenFile(const std::filesystem::path& file) override;
};
