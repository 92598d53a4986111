#pragma once
// CSwitchDevice: the devices registered below the local machine's
// "Software\Korvex", in registry order, with the index of the device whose
// settings module is shown; which device to start with, which plugged
// devices lie before and after the current one, and the device remembered at
// the end of the program (the per-user "ExitDeviceName").
//
// A device's plug state and firmware version come from its own config.ini
// (application data + "\Korvex\<key name>\config.ini"), and the per-user plug
// value from "Software\Korvex\<key name>". The device service keeps both for
// its one keyboard without the device part (in "\Korvex\config.ini" and
// "Software\Korvex"), so where a device has no file or value of its own, the
// service's is read instead.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "mainframe/core/device_info.h"
#include "store/registry.h"
#include "store/data_folder.h"

// True when `folder` names a place to load folder + "\Setting.dll" from: not
// empty (an empty one would mean the root of the current drive), and short
// enough that the whole file name fits the platform's 260 characters.
bool UsableModuleFolder(std::u16string_view folder);

class CSwitchDevice {
 public:
  CSwitchDevice(IRegistry& registry, IAppDataLocator& appData);
  // Remembers the current device as "ExitDeviceName" (SaveExitDevice).
  ~CSwitchDevice();
  CSwitchDevice(const CSwitchDevice&) = delete;
  CSwitchDevice& operator=(const CSwitchDevice&) = delete;

  // Rebuilds the list from the registry; the current index is kept as it is.
  void EnumerateDevices();

  // Index of the first device whose key name equals `keyName` exactly
  // (case-sensitive), or -1.
  int FindDevice(std::u16string_view keyName) const;
  // FindDevice; a device found becomes the current one. The index or -1.
  int SelectDeviceByName(std::u16string_view keyName);
  // Key name of the first usable device at or after `start` (-1: the one
  // after the current device), or empty.
  std::u16string NextPluggedDevice(int start = -1) const;
  // Key name of the first usable device at or before `start` going towards
  // the first (-1: the one before the current device), or empty.
  std::u16string PreviousPluggedDevice(int start = -1) const;
  // A device can be shown when it is plugged in and names a folder its
  // settings module can be loaded from (UsableModuleFolder). False outside
  // the list.
  bool Usable(int index) const;
  // Key name or folder of the device at `index`; empty outside the list.
  std::u16string DeviceKeyName(int index) const;
  std::u16string DevicePath(int index) const;

  // The device to start with: the remembered one (else the first) when it is
  // usable, else its nearest usable successor, else its nearest usable
  // predecessor; -1 when no device is usable.
  int ChooseStartDevice();

  // The per-user "DevicePlug" of the device, or the service's own when the
  // device has none; 0 when neither can be read.
  uint32_t ReadDevicePlug(std::u16string_view keyName) const;

  int CurrentDevice() const { return currentDevice_; }
  const std::vector<TAMSEL_DEVICE_INFO>& Devices() const { return devices_; }

 private:
  TAMSEL_DEVICE_INFO ReadDevice(const std::u16string& keyName);
  void ReadDeviceConfig(const std::u16string& keyName, TAMSEL_DEVICE_INFO& device);
  void SaveExitDevice();

  IRegistry& registry_;
  IAppDataLocator& appData_;
  // The application-data folder of the last lookup that named one: used when
  // the platform cannot name it for a later device.
  std::filesystem::path lastAppData_;
  std::vector<TAMSEL_DEVICE_INFO> devices_;
  int currentDevice_ = 0;
};
