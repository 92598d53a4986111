#pragma once
// CMainFrameController: what the main window decides, apart from drawing and
// the platform. It picks the device to show, unloads the old settings module
// before it loads the next, tells the module its neighbours, and routes every
// window message that no handler of the window consumed: switch requests and
// the device service's connect notices it handles itself, messages below the
// private range go to ProcessParentDef, those above it to ProcessFunction.
//
// A switch request is never carried out inside the dispatch that brought it.
// The settings page's questions, file dialogs and editors run modal loops
// that dispatch every message, the main window's too; unloading the module
// there would destroy the page and free its code while that code is still on
// the stack. So a request is held, and carried out when the program's own
// message loop takes its next message with no modal loop open over the main
// window: only then is nothing of the module below the call.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "mainframe/core/frame_skin_values.h"
#include "mainframe/core/setting_module.h"
#include "mainframe/core/switch_device.h"

// The main window as the controller needs it.
class IMainFrameWindow {
 public:
  virtual ~IMainFrameWindow() = default;
  // Shows the warning that no device can be shown (kind 0) and returns when
  // the user has closed it.
  virtual void ShowNoDeviceWarning() = 0;
  // Posts WM_CLOSE to the main window.
  virtual void PostClose() = 0;
  // True while a modal loop (a question, file dialog or editor of the
  // settings module, or the main program's own warning) holds the main
  // window disabled.
  virtual bool ModalLoopOpen() = 0;
  // Posts a message to the main window, so that the program's own loop
  // takes one soon (OnOwnLoopMessage).
  virtual void PostWakeUp() = 0;
};

class CMainFrameController {
 public:
  // `programFolder` is the folder of the running program, ending with a backslash.
  CMainFrameController(CSwitchDevice& devices, ISettingModule& module, IMainFrameWindow& window,
                       std::u16string programFolder);

  // The device list was built; the frame skin gave `debug`. Shows the first
  // device: in the debug start the module of the program's own folder, else
  // the start device of the list (or the warning when there is none).
  void Start(const FrameDebugSettings& debug);

  // Shows device `index`, or the warning and then closes when it is -1.
  void SwitchToDevice(int index);
  // SetPreAndNextDev with the plugged devices before and after the current one.
  void SendNeighbours();
  // A message that no handler of the window consumed, before the default
  // window procedure gets it. Switch requests are held.
  void RouteUnhandledMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

  // The program's own message loop took a message, before anything handles
  // it: held switch requests are carried out now, in the order they came,
  // unless a modal loop is open over the main window.
  void OnOwnLoopMessage();
  // A modal loop over the main window has ended (the window is enabled
  // again): a held request asks for a wake-up, which the loop below takes.
  void OnModalLoopEnded();
  // The window goes: held requests go with it.
  void DropHeldRequests() { heldSwitches_.clear(); }
  bool HoldsRequests() const { return !heldSwitches_.empty(); }

  // The folder the settings module and "strings.xml" are looked up in: the
  // program's folder at first, then the current device's.
  const std::u16string& ModuleFolder() const { return moduleFolder_; }

 private:
  void HoldSwitchRequest(intptr_t lParam);
  void CarryOutSwitchRequest(intptr_t lParam);
  void OnDeviceChange(uintptr_t wParam);
  void ShowModule();

  CSwitchDevice& devices_;
  ISettingModule& module_;
  IMainFrameWindow& window_;
  const std::u16string programFolder_;
  std::u16string moduleFolder_;
  FrameDebugSettings debug_;
  // The lParam of each switch request not yet carried out (< 0: previous).
  std::deque<intptr_t> heldSwitches_;
};
