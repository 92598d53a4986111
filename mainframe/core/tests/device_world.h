#pragma once
// A registry and an application-data folder with devices in them, as an
// installer, the device service and earlier runs of the main program leave
// them, for the tests of the device list and the main window's rules.

#include <filesystem>
#include <optional>
#include <string>

#include "mainframe/core/registry_paths.h"
#include "store/tests/fake_registry.h"
#include "store/data_folder.h"
#include "store/ini_file.h"
#include "tests/support/temp_folder.h"

class FakeAppData final : public IAppDataLocator {
 public:
  std::optional<std::filesystem::path> folder;
  std::optional<std::filesystem::path> RoamingAppData() override { return folder; }
};

struct DeviceWorld {
  korvex::testing::TempFolder temp{"korvex-mainframe"};
  FakeRegistry registry;
  FakeAppData appData;

  DeviceWorld() {
    appData.folder = temp.Path();
    registry.At(RegistryHive::LocalMachine, KORVEX_REGISTRY_ROOT);
    registry.At(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT);
  }

  // Registers a device with its folder and, when `plug` is given, writes
  // [Setting] Plug into the device's own config.ini.
  void AddDevice(const std::u16string& name, std::optional<int> plug = std::nullopt,
                 const std::u16string& path = u"") {
    auto& key = registry.At(RegistryHive::LocalMachine, DeviceRegistryKey(name));
    key.values[u"Path"] = path.empty() ? u"C:\\Devices\\" + name : path;
    key.values[u"Dll"] = std::u16string(u"Setting.dll");
    key.values[u"Name"] = name;
    if (plug) DeviceConfig(name).WriteIniInt(u"Setting", u"Plug", *plug);
  }
  CIniFile DeviceConfig(const std::u16string& name) {
    return CIniFile(temp.Sub(std::filesystem::path(u"Korvex") / name) / "config.ini");
  }
  // The device service's own config.ini.
  CIniFile ServiceConfig() { return CIniFile(temp.Sub("Korvex") / "config.ini"); }
  void RememberDevice(const std::u16string& name) {
    registry.At(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT).values[u"ExitDeviceName"] = name;
  }
  std::optional<std::u16string> RememberedDevice() {
    auto value = registry.ReadString(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT, u"ExitDeviceName");
    return value;
  }
};
