#pragma once
// Whether the keyboard is plugged in, as the tray program knows it, and the
// balloon a plug notice from the service calls for.
//
// The service sends its notice once per keyboard interface that opens or
// closes (five at a plug-in), so only a notice that changes the state shows
// a balloon; the others are the same event again.

#include <cstdint>
#include <filesystem>

enum class TrayBalloon { kNone, kConnected, kDisconnected };

class CTrayPlugState {
 public:
  // `plugged`: the state recorded before the tray program started.
  explicit CTrayPlugState(bool plugged) : plugged_(plugged) {}

  bool Plugged() const { return plugged_; }

  // The service's plug notice: `present` is its wParam (not 0: the keyboard
  // is there). Returns the balloon to show, none when nothing changed.
  TrayBalloon OnDeviceChange(uintptr_t present);

 private:
  bool plugged_;
};

// The plug state the service recorded in config.ini ([Setting] Plug) of
// `dataFolder`; not plugged when there is none.
bool ReadRecordedPlugState(const std::filesystem::path& dataFolder);
