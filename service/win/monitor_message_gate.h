#pragma once
// Decides which WM_HID_MONITOR messages carry a record the transport may
// read, and hands those to it.
//
// The message's lParam is a pointer, meaningful only inside this process and
// only while its sender waits. Anyone can post 0x502 to our windows, or send
// it from another process, with any number in lParam; reading that would
// read an arbitrary address. A record is therefore taken only from a message
// that was sent (not posted) by another thread that still waits for the
// answer, and only when the HID library confirms that the record is one it
// is sending right now. A library that cannot confirm it gets its record
// through a checked copy: an address this process cannot read is refused
// instead of being read. Everything else is ignored.

#include <windows.h>

#include <functional>
#include <optional>

#include "hid/usbwarden_abi.h"

class CUSBDriver;

class CMonitorMessageGate {
 public:
  // Whether the library is sending `record` right now; none when the library
  // cannot tell.
  using RecordOwnerCheck = std::function<std::optional<bool>(const void* record)>;

  explicit CMonitorMessageGate(RecordOwnerCheck ownerCheck = {}) : ownerCheck_(std::move(ownerCheck)) {}

  // The record of the WM_HID_MONITOR this thread is handling, or none when
  // the message must be ignored.
  std::optional<usbwarden::DeviceState> Admit(WPARAM wParam, LPARAM lParam) const;

  // Hands an admitted record to `transport` (none drops it). Returns true
  // when the message should also get the default handling (false when an
  // interface already listed was only replaced).
  bool Route(CUSBDriver* transport, WPARAM wParam, LPARAM lParam) const;

 private:
  RecordOwnerCheck ownerCheck_;
};
