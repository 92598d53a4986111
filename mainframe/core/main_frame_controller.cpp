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
  if (index == -1) {
    window_.ShowNoDeviceWarning();
    window_.PostClose();
    return;
  }
  const std::u16string name = devices_.DeviceKeyName(index);
  devices_.SelectDeviceByName(name);
  const std::u16string path = devices_.DevicePath(index);
  // The old page and its module go before the new module is loaded, so the
  // window never holds two.
  module_.Unload();
  moduleFolder_ = path + u"\\";
  if (debug_.enabled && name == debug_.deviceName) moduleFolder_ = programFolder_;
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
    OnSwitchRequest(lParam);
  } else if (message == WM_HID_DEVICE_CHANGE) {
    OnDeviceChange(wParam);
  } else if (message < MAIN_FRAME_WM_USER) {
    module_.ProcessParentDef(message, wParam, lParam);
  } else if (message > MAIN_FRAME_WM_USER) {
    module_.ProcessFunction(message, wParam, lParam);
  }
}

void CMainFrameController::OnSwitchRequest(intptr_t lParam) {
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
