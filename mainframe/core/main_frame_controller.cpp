#include "mainframe/core/main_frame_controller.h"

#include <utility>

#include "mainframe/core/main_frame_messages.h"

CMainFrameController::CMainFrameController(CSwitchDevice& devices, ISettingModule& module,
                                           IMainFrameWindow& window, std::u16string programFolder)
    : devices_(devices),
      module_(module),
      window_(window),
      programFolder_(std::move(programFolder)),
      moduleFolder_(programFolder_) {}

void CMainFrameController::Start(const FrameDebugSettings& debug) {
  debug_ = debug;
  if (debug_.enabled) {
    // The developer's start: the module next to the program, whatever the
    // remembered device or the plug states say.
    devices_.SelectDeviceByName(debug_.deviceName);
    module_.Load(moduleFolder_);
    ShowModule();
    return;
  }
  SwitchToDevice(devices_.ChooseStartDevice());
}

void CMainFrameController::SwitchToDevice(int index) {
  const std::u16string name = devices_.DeviceKeyName(index);
  const std::u16string path = devices_.DevicePath(index);
  const bool debugDevice = debug_.enabled && index != -1 && name == debug_.deviceName;
  // Without a folder of its own (or one too long to name the module) a
  // device has no module to show: no "\\Setting.dll" from the drive's root.
  if (index == -1 || (!debugDevice && !UsableModuleFolder(path))) {
    // The window closes after the warning: requests still held go with it.
    DropHeldRequests();
    window_.ShowNoDeviceWarning();
    window_.PostClose();
    return;
  }
  devices_.SelectDeviceByName(name);
  // The old page and its module go before the new module is loaded, so the
  // window never holds two.
  module_.Unload();
  moduleFolder_ = debugDevice ? programFolder_ : path + u"\\";
  module_.Load(moduleFolder_);
  ShowModule();
}

void CMainFrameController::ShowModule() {
  // A module without InitialPageInfo leaves the window empty.
  if (module_.InitialPageInfo()) SendNeighbours();
}

void CMainFrameController::SendNeighbours() {
  module_.SetPreAndNextDev(devices_.PreviousPluggedDevice(), devices_.NextPluggedDevice());
}

void CMainFrameController::RouteUnhandledMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == MSG_SWITCH_DEVICE) {
    HoldSwitchRequest(lParam);
  } else if (message == WM_HID_DEVICE_CHANGE) {
    OnDeviceChange(wParam);
  } else if (message < MAIN_FRAME_WM_USER) {
    module_.ProcessParentDef(message, wParam, lParam);
  } else if (message > MAIN_FRAME_WM_USER) {
    module_.ProcessFunction(message, wParam, lParam);
  }
}

void CMainFrameController::HoldSwitchRequest(intptr_t lParam) {
  heldSwitches_.push_back(lParam);
  // With a modal loop open, the wake-up waits until it has ended: that loop
  // would take it itself.
  if (!window_.ModalLoopOpen()) window_.PostWakeUp();
}

void CMainFrameController::OnModalLoopEnded() {
  if (HoldsRequests()) window_.PostWakeUp();
}

void CMainFrameController::OnOwnLoopMessage() {
  while (!heldSwitches_.empty() && !window_.ModalLoopOpen()) {
    const intptr_t lParam = heldSwitches_.front();
    heldSwitches_.pop_front();
    CarryOutSwitchRequest(lParam);
  }
}

void CMainFrameController::CarryOutSwitchRequest(intptr_t lParam) {
  const std::u16string name = lParam < 0 ? devices_.PreviousPluggedDevice() : devices_.NextPluggedDevice();
  SwitchToDevice(devices_.FindDevice(name));
}

void CMainFrameController::OnDeviceChange(uintptr_t wParam) {
  devices_.EnumerateDevices();
  SendNeighbours();
  const bool plugged = devices_.ReadDevicePlug(devices_.DeviceKeyName(devices_.CurrentDevice())) != 0;
  const int answer = module_.ProcessFunction(WM_HID_DEVICE_CHANGE, wParam, plugged ? 1 : 0).value_or(0);
  // The module answers 1 when it did not deal with the notice itself.
  if (!plugged && answer == 1) window_.PostClose();
}
