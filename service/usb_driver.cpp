/*
 * Tracks the keyboard's open vendor interfaces for the service, addresses report reads and writes
 * to them, and relays input reports. RegisterDevice installs the filter and callback and starts
 * monitoring. While the start runs, open events arrive through OnMonitorEvent and strike matching
 * entries off awaitingReport_, and ForgetUnreportedInterfaces drops whatever is left afterwards.
 * Open and close events keep devices_ and monitorHandle_ in step and post presence changes to the
 * notify window. Input reports reach OnInputReport through the static InputCallback, which finds
 * the object through the process-wide instance_ pointer.
 */
#include "service/usb_driver.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "service/hid_messages.h"
#include "service/input_decoder.h"
#include "service/window_names.h"

namespace {

// The usage sits in the upper 16 bits of UsageWord and the page in the lower 16 bits of UsagePage,
// so a UsageWord of 0x00030000 gives usage 3.
constexpr uint32_t Usage(const usbwarden::DeviceState& d) { return d.UsageWord >> 16; }
constexpr uint32_t UsagePage(const usbwarden::DeviceState& d) { return d.UsagePage & 0xFFFF; }
constexpr uint16_t ShortId(uint32_t deviceId) { return static_cast<uint16_t>(deviceId & 0xFFFF); }
// Records of the same usage and page count as one interface kind whatever their device
// identifiers, so a reopened interface is recognised.
constexpr bool SameInterfaceKind(const usbwarden::DeviceState& a, const usbwarden::DeviceState& b) {
  return Usage(a) == Usage(b) && UsagePage(a) == UsagePage(b);
}
// Compares all four fields, so an entry is dropped only if it is exactly a record captured before
// the start.
constexpr bool SameRecord(const usbwarden::DeviceState& a, const usbwarden::DeviceState& b) {
  return a.State == b.State && a.DeviceID == b.DeviceID && a.UsageWord == b.UsageWord && a.UsagePage == b.UsagePage;
}

// The keyboard: its vendor and product and its five vendor interfaces.
usbwarden::DeviceFilter KeyboardFilter() {
  usbwarden::DeviceFilter filter{};
  filter.VendorID = keyboard::kVendorId;
  filter.ProductID = keyboard::kProductId;
  filter.PairCount = keyboard::kInterfaceCount;
  for (uint32_t k = 0; k < keyboard::kInterfaceCount; ++k) {
    // Usages run from 1 to kInterfaceCount, all on the vendor page; with five interfaces the pairs
    // are usages 1 through 5.
    filter.Pairs[k].Usage = k + 1;
    filter.Pairs[k].UsagePage = keyboard::kVendorUsagePage;
  }
  return filter;
}

}  // namespace

// Null until a driver is constructed; it is atomic because the library's callback thread reads it.
std::atomic<CUSBDriver*> CUSBDriver::instance_{nullptr};

CUSBDriver::CUSBDriver(IHidLibrary& library, IDesktop& desktop) : library_(library), desktop_(desktop) {
  // The newest driver replaces any earlier one as the callback's target.
  instance_.store(this);
}

CUSBDriver::~CUSBDriver() {
  // A callback arriving after this point must not reach a destroyed object.
  CUSBDriver* self = this;
  // Clears the pointer only if it still names this object, so a newer driver's registration is
  // left alone.
  instance_.compare_exchange_strong(self, nullptr);
}

CUSBDriver* CUSBDriver::Instance() { return instance_.load(); }

void USBWARDEN_CALLBACK CUSBDriver::InputCallback(uint32_t deviceId, const uint8_t* bytes, uint32_t length) {
  // Reports that arrive while no driver exists are dropped.
  if (CUSBDriver* driver = Instance()) driver->OnInputReport(deviceId, bytes, length);
}

bool CUSBDriver::RegisterDevice() {
  // A running monitor is stopped before the filter and callback are replaced.
  if (monitorHandle_ != 0) library_.StopMonitoring();
  library_.SetDeviceFilter(KeyboardFilter());
  library_.SetInputCallback(&CUSBDriver::InputCallback);
  // The snapshot is taken before StartMonitoring because the library reports every present
  // interface as opened before it returns, and each such report removes its kind from the
  // snapshot.
  awaitingReport_ = devices_;
  monitorHandle_ = library_.StartMonitoring(monitorWindow_, WM_HID_MONITOR);
  // Must follow the start, once every surviving interface has been reported again.
  ForgetUnreportedInterfaces();
  return monitorHandle_ != 0;
}

void CUSBDriver::ForgetUnreportedInterfaces() {
  const std::vector<usbwarden::DeviceState> unreported = std::exchange(awaitingReport_, {});
  // Nothing was listed before the start, or nothing is listed now, so there is nothing to drop.
  if (unreported.empty() || devices_.empty()) return;
  const size_t removed = std::erase_if(devices_, [&](const usbwarden::DeviceState& listed) {
    return std::any_of(unreported.begin(), unreported.end(),
                       [&](const usbwarden::DeviceState& gone) { return SameRecord(listed, gone); });
  });
  if (removed == 0) return;
  WriteTrace(trace_, "MONITORLOST:%u interfaces not reported again\n", static_cast<unsigned>(removed));
  // Absence is reported only when this pass emptied the list.
  if (devices_.empty()) NotifyDeviceChange(false);
}

// A non-zero handle short-circuits, so no registration happens.
bool CUSBDriver::EnsureRegistered() { return monitorHandle_ != 0 || RegisterDevice(); }

void CUSBDriver::Reregister() {
  // The filter and callback are cleared before the stop, and the handle is zeroed so that
  // RegisterDevice does not stop monitoring a second time.
  library_.SetDeviceFilter(usbwarden::DeviceFilter{});
  library_.SetInputCallback(nullptr);
  library_.StopMonitoring();
  monitorHandle_ = 0;
  RegisterDevice();
}

uint16_t CUSBDriver::FindInterface(uint32_t usage) const {
  for (const auto& device : devices_) {
    if (Usage(device) == usage && UsagePage(device) == keyboard::kVendorUsagePage) return ShortId(device.DeviceID);
  }
  // Fallback for an unlisted usage: with usages 1 and 2 listed, asking for usage 4 yields the
  // usage-2 identifier. An empty list yields 0, which is passed to the library as is.
  return devices_.empty() ? 0 : ShortId(devices_.back().DeviceID);
}

bool CUSBDriver::WriteReport(uint32_t usage, const HidReport& report) {
  // The whole fixed-size report is passed, and the library's result is returned unchanged.
  return library_.WriteReport(FindInterface(usage), report.data(), static_cast<uint32_t>(report.size()));
}

bool CUSBDriver::ReadReport(uint32_t usage, HidReport& buffer) {
  return library_.ReadReport(FindInterface(usage), buffer.data(), static_cast<uint32_t>(buffer.size()));
}

bool CUSBDriver::OnMonitorEvent(const usbwarden::DeviceState& event) {
  const usbwarden::DeviceState copy = event;  // the library's record is only borrowed
  if (copy.State == 1) return OnInterfaceOpened(copy);
  // States other than 1 and 0 are ignored but still get the default handling.
  if (copy.State == 0) OnInterfaceClosed(copy);
  return true;
}

bool CUSBDriver::OnInterfaceOpened(const usbwarden::DeviceState& event) {
  WriteTrace(trace_, "MONITOROPEN:dwDeviceID=%x,usage:0x%x,uagePage:0x%x\n", ShortId(event.DeviceID), Usage(event),
             UsagePage(event));
  // Reported again by a new registration: no longer awaited.
  std::erase_if(awaitingReport_, [&](const usbwarden::DeviceState& d) { return SameInterfaceKind(d, event); });
  // A kind already listed is overwritten in place and returns false with no presence change. Only
  // a new kind is appended and announced.
  auto same = std::find_if(devices_.begin(), devices_.end(),
                           [&](const usbwarden::DeviceState& d) { return SameInterfaceKind(d, event); });
  if (same != devices_.end()) {
    *same = event;  // reopened: the keyboard's presence has not changed
    return false;
  }
  devices_.push_back(event);
  // 1 marks that an interface is open and overwrites the library's handle.
  monitorHandle_ = 1;
  NotifyDeviceChange(true);
  return true;
}

void CUSBDriver::OnInterfaceClosed(const usbwarden::DeviceState& event) {
  WriteTrace(trace_, "MONITORCLOSE:dwDeviceID=%x,usage:0x%x,uagePage:0x%x\n", ShortId(event.DeviceID),
             Usage(event), UsagePage(event));
  // Captured before the erase so that a close arriving with an empty list still reports absence.
  const bool wasEmpty = devices_.empty();
  if (!wasEmpty) {
    auto closed = std::find_if(devices_.begin(), devices_.end(), [&](const usbwarden::DeviceState& d) {
      // Close events match on the low 16 bits of the device identifier only, and only the first
      // match is removed.
      return ShortId(d.DeviceID) == ShortId(event.DeviceID);
    });
    if (closed != devices_.end()) devices_.erase(closed);
  }
  // Absence is reported when the list was already empty, or when this close emptied it while
  // registered. The zero handle that follows makes EnsureRegistered register again.
  if (wasEmpty || (devices_.empty() && monitorHandle_ != 0)) {
    monitorHandle_ = 0;
    NotifyDeviceChange(false);
  }
}

void CUSBDriver::NotifyDeviceChange(bool present) {
  // Nothing is posted while no notify window is set; lParam carries 1 for present and 0 for gone.
  if (WindowHandle window = NotifyWindow()) desktop_.PostWindowMessage(window, WM_HID_DEVICE_CHANGE, 0, present ? 1 : 0);
}

void CUSBDriver::OnInputReport(uint32_t deviceId, const uint8_t* bytes, uint32_t length) {
  if (trace_) {
    WriteTrace(trace_, "ID:0x%x,pBuffer=0x%llx , Length=0x%x\n", deviceId,
               static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(bytes)), length);
    // Only the bytes delivered, at most the first eight.
    char line[8 * 3 + 2] = {};
    // At most 8 bytes as two hex digits each, space-separated: 2 + 7 × 3 = 23 characters plus the
    // terminator fit the 26-byte buffer.
    size_t used = 0;
    for (uint32_t i = 0; bytes && i < length && i < 8; ++i)
      used += std::snprintf(line + used, sizeof line - used, i ? " %02x" : "%02x", bytes[i]);
    WriteTrace(trace_, "%s\n", line);
  }
  // Each decoded post goes either to the service window or to the settings page inside the main
  // window; a post whose window is not found is dropped.
  for (const DecodedPost& post : DecodeInputReport(bytes, length)) {
    WindowHandle target = 0;
    if (post.target == PostTarget::kServiceWindow) {
      target = NotifyWindow();
    } else if (WindowHandle main = desktop_.FindTopLevelWindow(MAIN_WINDOW_NAME)) {
      // The windows are looked up again for each post, so a main window opened or closed in the
      // meantime is picked up.
      target = desktop_.FindChildWindow(main, SETTINGS_PAGE_NAME);
    }
    if (target) desktop_.PostWindowMessage(target, post.message, post.wParam, post.lParam);
  }
}
