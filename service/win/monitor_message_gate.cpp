/*
 * Filters WM_HID_MONITOR messages before their record is read. Admit checks the wParam tag, a
 * non-null lParam and a pending cross-thread send, then either relies on the library's ownership
 * answer or falls back to a checked copy. Route passes an admitted record to the transport.
 */
#include "service/win/monitor_message_gate.h"

#include "service/usb_driver.h"

namespace {

// Sent by another thread that is still blocked in the send: its record lives.
bool SentAndAwaitingAnswer() {
  const DWORD how = InSendMessageEx(nullptr);
  // ISMEX_SEND without ISMEX_REPLIED means the sender is still waiting for the answer.
  return (how & ISMEX_SEND) != 0 && (how & ISMEX_REPLIED) == 0;
}

// Copies the record without touching memory this process cannot read.
std::optional<usbwarden::DeviceState> CheckedCopy(LPARAM lParam) {
  usbwarden::DeviceState copy{};
  SIZE_T read = 0;
  // A short read counts as a failure, so a record that runs into unreadable memory is refused.
  if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(lParam), &copy, sizeof copy, &read) ||
      read != sizeof copy)
    return std::nullopt;
  return copy;
}

}  // namespace

std::optional<usbwarden::DeviceState> CMonitorMessageGate::Admit(WPARAM wParam, LPARAM lParam) const {
  if (wParam != usbwarden::kMonitorEventWParam || lParam == 0 || !SentAndAwaitingAnswer()) return std::nullopt;
  const void* record = reinterpret_cast<const void*>(lParam);
  const std::optional<bool> ours = ownerCheck_ ? ownerCheck_(record) : std::nullopt;
  if (!ours) return CheckedCopy(lParam);
  if (!*ours) return std::nullopt;
  // Read directly only after the library has claimed the record.
  return *static_cast<const usbwarden::DeviceState*>(record);
}

bool CMonitorMessageGate::Route(CUSBDriver* transport, WPARAM wParam, LPARAM lParam) const {
  if (!transport) return true;
  const std::optional<usbwarden::DeviceState> record = Admit(wParam, lParam);
  // A refused record still asks for the default handling.
  return !record || transport->OnMonitorEvent(*record);
}
