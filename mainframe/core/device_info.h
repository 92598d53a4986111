#pragma once
// One device that an installer registered for the main program.

#include <cstdint>

struct TAMSEL_DEVICE_INFO {
  char16_t KeyName[260];          // name of the device's registry key: the device's identity
  char16_t Dll[260];              // registry value "Dll"
  char16_t Path[260];             // registry value "Path": folder of the device's settings module
  char16_t Name[260];             // registry value "Name"
  int32_t Plug;                   // [Setting] Plug of the device's config.ini; nonzero = plugged in
  char16_t DeviceType[260];       // registry value "DeviceType"
  char16_t SoftwareVersion[260];  // registry value "Software Version"
  char16_t FWVersion[260];        // [Setting] FWVersion of the device's config.ini
};
