/*
 * Creates the transport's hidden pop-up and lets the gate route each WM_HID_MONITOR to the
 * transport.
 */
#include "service/win/usb_transport_window.h"

#include "service/hid_messages.h"

bool CUsbTransportWindow::CreateHidden() {
  const RECT rect{1, 1, 2, 2};
  return Create(korvex::WindowClassParams{}, 0, L"", WS_POPUP, rect, nullptr);
}

LRESULT CUsbTransportWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A message the gate does not route returns 0 without default handling.
  if (message == WM_HID_MONITOR && !gate_.Route(transport_, wParam, lParam)) return 0;
  return CWindow::WindowProc(message, wParam, lParam);
}
