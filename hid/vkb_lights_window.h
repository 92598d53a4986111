#pragma once
// The control tool's lights window: draws the virtual keyboard with the
// lighting it holds (its state file, which the keyboard rewrites after every
// change) and redraws when the file changes. The rules of what is drawn
// where are in vkb_lights_view.h; this class only reads, paints and sizes.

#include <filesystem>
#include <string>
#include <vector>

#include "devsim/keyboard_state.h"
#include "framework/window.h"
#include "hid/vkb_lights_view.h"

namespace korvex::hid {

// The window's name, by which tests and scripts find it.
inline constexpr wchar_t kLightsWindowName[] = L"Korvex keyboard lights";

class CLightsWindow final : public CWindow {
 public:
  CLightsWindow(std::filesystem::path stateFile, std::vector<KeyPlace> places, LightsWording wording,
                std::wstring fontFace);

  // Reads the state, creates the window beside the suite's main window (or
  // where the system puts new windows) and shows it.
  bool Open();
  // Reads the state file again and repaints when what it holds changed.
  void Reload();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc, const RECT& client) const;

  const std::filesystem::path stateFile_;
  const std::vector<KeyPlace> places_;
  const LightsWording wording_;
  const std::wstring fontFace_;
  std::string stateText_;  // the file's text last read
  devsim::KeyboardState state_ = devsim::FactoryState();
};

// Opens the lights window for the keyboard whose files are in `folder` and
// runs its message loop, waking only for messages and changes of the
// folder, until the window is closed. The key places come from the layout
// file next to the program, the words from its string file. Returns the
// process's exit code.
int RunLightsWindow(const std::filesystem::path& folder);

}  // namespace korvex::hid
