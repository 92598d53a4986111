#pragma once
// The transport's own hidden window: the HID library announces each opened
// or closed keyboard interface to it as WM_HID_MONITOR, and it hands the
// record to the transport once the gate has admitted it. A plain pop-up of
// 1 x 1 pixel at (1, 1), never shown, and without a window name, so nothing
// that looks for the suite's windows by name ever finds it.

#include "framework/window.h"
#include "service/win/monitor_message_gate.h"

class CUSBDriver;

class CUsbTransportWindow final : public korvex::CWindow {
 public:
  // `gate` must outlive the window.
  explicit CUsbTransportWindow(const CMonitorMessageGate& gate) : gate_(gate) {}

  bool CreateHidden();
  // The transport that receives the notifications; none drops them.
  void SetTransport(CUSBDriver* transport) { transport_ = transport; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  const CMonitorMessageGate& gate_;
  CUSBDriver* transport_ = nullptr;
};
