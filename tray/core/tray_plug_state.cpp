/*
 * Decides from each plug notice whether the known state changes, and reads the state recorded in
 * config.ini to start it from.
 */
#include "tray/core/tray_plug_state.h"

#include "store/ini_file.h"

TrayBalloon CTrayPlugState::OnDeviceChange(uintptr_t present) {
  const bool plugged = present != 0;
  if (plugged == plugged_) return TrayBalloon::kNone;
  plugged_ = plugged;
  return plugged ? TrayBalloon::kConnected : TrayBalloon::kDisconnected;
}

bool ReadRecordedPlugState(const std::filesystem::path& dataFolder) {
  return CIniFile(dataFolder / "config.ini").ReadIniInt(u"Setting", u"Plug", 0) != 0;
}
