#include "tray/core/tray_plug_state.h"

TrayBalloon CTrayPlugState::OnDeviceChange(uintptr_t present) {
  const bool plugged = present != 0;
  if (plugged == plugged_) return TrayBalloon::kNone;
  plugged_ = plugged;
  return plugged ? TrayBalloon::kConnected : TrayBalloon::kDisconnected;
}
