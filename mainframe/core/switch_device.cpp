/*
 * Builds the device list from the machine-wide registry key, filling each entry from the device's
 * registry values and from config.ini files under the roaming application-data folder. The lookups
 * find nothing until EnumerateDevices has run. currentDevice_ changes only through
 * SelectDeviceByName and keeps its value when the list is rebuilt. Next and previous searches skip
 * devices that are unplugged or whose folder cannot hold the module file name, and the destructor
 * stores the current key name as the remembered device.
 */
#include "mainframe/core/switch_device.h"

#include <algorithm>
#include <optional>

#include "mainframe/core/registry_paths.h"
#include "store/fixed_text.h"
#include "store/ini_file.h"
#include "store/number_text.h"

namespace {

constexpr std::u16string_view kSettingSection = u"Setting";
constexpr std::u16string_view kExitDeviceValue = u"ExitDeviceName";
constexpr std::u16string_view kDevicePlugValue = u"DevicePlug";
// Sub-key names are read into buffers of 260 characters.
constexpr std::size_t kMaxKeyNameCharacters = 259;
// A file name of the platform holds at most 259 characters and its terminator.
constexpr std::size_t kMaxPathCharacters = 259;
// With its leading backslash this name is 12 characters, so UsableModuleFolder accepts folders of
// at most 247 characters.
constexpr std::u16string_view kModuleFileName = u"\\Setting.dll";

// A string value as the main program's 260-byte buffers receive it: empty when
// it is missing, not a string or too long.
std::u16string ReadRegistryText(IRegistry& registry, RegistryHive hive, std::u16string_view keyPath,
                                std::u16string_view name) {
  std::optional<std::u16string> value = registry.ReadString(hive, keyPath, name);
  // A 200-character value is over the 129-character limit and reads as empty, the same as a
  // missing value.
  if (!value || value->size() > REGISTRY_TEXT_MAX_CHARACTERS) return {};
  return *value;
}

// The value of `key` in [Setting], or nullopt when the file or the key is
// absent. The reader answers an absent key with the default it is given, so
// a key is present exactly when two different defaults give the same answer.
std::optional<std::u16string> ReadSettingIfPresent(const std::filesystem::path& file, std::u16string_view key) {
  CIniFile ini(file);
  // A stored "0" answers "0" here and "0" again below, so it is returned; an absent key answers
  // "1" below and gives nullopt.
  std::u16string first = ini.ReadIniString(kSettingSection, key, u"0");
  if (first != u"0") return first;
  if (ini.ReadIniString(kSettingSection, key, u"1") != u"1") return first;
  return std::nullopt;
}

}  // namespace

bool UsableModuleFolder(std::u16string_view folder) {
  return !folder.empty() && folder.size() + kModuleFileName.size() <= kMaxPathCharacters;
}

CSwitchDevice::CSwitchDevice(IRegistry& registry, IAppDataLocator& appData)
    : registry_(registry), appData_(appData) {}

CSwitchDevice::~CSwitchDevice() { SaveExitDevice(); }

void CSwitchDevice::EnumerateDevices() {
  // The list is cleared first, so a root key that cannot be enumerated leaves an empty list.
  devices_.clear();
  std::optional<std::vector<std::u16string>> names =
      registry_.SubKeyNames(RegistryHive::LocalMachine, KORVEX_REGISTRY_ROOT);
  if (!names) return;
  for (const std::u16string& name : *names) {
    // An empty or overlong name ends the scan and drops every later key, while a key that cannot
    // be opened is only skipped.
    if (name.empty() || name.size() > kMaxKeyNameCharacters) break;
    if (!registry_.CanOpen(RegistryHive::LocalMachine, DeviceRegistryKey(name))) continue;
    devices_.push_back(ReadDevice(name));
  }
}

TAMSEL_DEVICE_INFO CSwitchDevice::ReadDevice(const std::u16string& keyName) {
  // The entry is zero-initialized, so any value not found stays an empty string and Plug stays 0.
  TAMSEL_DEVICE_INFO device{};
  const std::u16string key = DeviceRegistryKey(keyName);
  auto value = [&](std::u16string_view name) {
    return ReadRegistryText(registry_, RegistryHive::LocalMachine, key, name);
  };
  CopyFixedText(device.KeyName, keyName);
  CopyFixedText(device.Dll, value(u"Dll"));
  CopyFixedText(device.Name, value(u"Name"));
  CopyFixedText(device.Path, value(u"Path"));
  CopyFixedText(device.DeviceType, value(u"DeviceType"));
  CopyFixedText(device.SoftwareVersion, value(u"Software Version"));
  ReadDeviceConfig(keyName, device);
  return device;
}

void CSwitchDevice::ReadDeviceConfig(const std::u16string& keyName, TAMSEL_DEVICE_INFO& device) {
  if (std::optional<std::filesystem::path> folder = appData_.RoamingAppData()) lastAppData_ = *folder;
  // Without any named application-data folder there is no file to read.
  if (lastAppData_.empty()) return;
  const std::filesystem::path serviceFolder = lastAppData_ / u"Korvex";
  const std::filesystem::path deviceFile = serviceFolder / keyName / u"config.ini";
  const std::filesystem::path serviceFile = serviceFolder / u"config.ini";
  auto setting = [&](std::u16string_view key) {
    // Each key falls back on its own: Plug may come from the device's file while FWVersion comes
    // from the service's.
    std::optional<std::u16string> text = ReadSettingIfPresent(deviceFile, key);
    if (!text) text = ReadSettingIfPresent(serviceFile, key);
    return text.value_or(std::u16string());
  };
  CopyFixedText(device.FWVersion, setting(u"FWVersion"));
  device.Plug = ParseDecimal(setting(u"Plug"));
}

int CSwitchDevice::FindDevice(std::u16string_view keyName) const {
  for (std::size_t i = 0; i < devices_.size(); ++i)
    if (FixedTextView(devices_[i].KeyName) == keyName) return static_cast<int>(i);
  return -1;
}

int CSwitchDevice::SelectDeviceByName(std::u16string_view keyName) {
  const int index = FindDevice(keyName);
  // A name that is not in the list leaves the current device unchanged.
  if (index != -1) currentDevice_ = index;
  return index;
}

std::u16string CSwitchDevice::NextPluggedDevice(int start) const {
  // With the current device at 0 the search starts at 1; std::max turns any other negative start
  // into 0.
  if (start == -1) start = currentDevice_ + 1;
  for (int i = std::max(start, 0); i < static_cast<int>(devices_.size()); ++i)
    if (Usable(i)) return std::u16string(FixedTextView(devices_[i].KeyName));
  return {};
}

std::u16string CSwitchDevice::PreviousPluggedDevice(int start) const {
  if (start == -1) start = currentDevice_ - 1;
  // A start past the end is pulled back to the last index; with the current device at 0 the start
  // is -1 and the result is empty.
  for (int i = std::min(start, static_cast<int>(devices_.size()) - 1); i >= 0; --i)
    if (Usable(i)) return std::u16string(FixedTextView(devices_[i].KeyName));
  return {};
}

bool CSwitchDevice::Usable(int index) const {
  if (index < 0 || index >= static_cast<int>(devices_.size())) return false;
  return devices_[index].Plug != 0 && UsableModuleFolder(FixedTextView(devices_[index].Path));
}

std::u16string CSwitchDevice::DeviceKeyName(int index) const {
  if (index < 0 || index >= static_cast<int>(devices_.size())) return {};
  return std::u16string(FixedTextView(devices_[index].KeyName));
}

std::u16string CSwitchDevice::DevicePath(int index) const {
  if (index < 0 || index >= static_cast<int>(devices_.size())) return {};
  return std::u16string(FixedTextView(devices_[index].Path));
}

int CSwitchDevice::ChooseStartDevice() {
  const std::u16string remembered =
      ReadRegistryText(registry_, RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT, kExitDeviceValue);
  int index = FindDevice(remembered);
  // An empty or unknown remembered name falls back to the first entry.
  if (index == -1) index = 0;
  if (Usable(index)) return index;
  // Example: remembered A at index 0 is unplugged and B at index 1 is plugged, so the search from
  // 0 finds B. An empty list finds nothing either way, and FindDevice then gets an empty name and
  // gives -1, since enumeration keeps no empty key names.
  std::u16string name = NextPluggedDevice(index);
  if (name.empty()) name = PreviousPluggedDevice(index);
  return FindDevice(name);
}

uint32_t CSwitchDevice::ReadDevicePlug(std::u16string_view keyName) const {
  std::optional<uint32_t> plug = registry_.ReadDword(RegistryHive::CurrentUser, DeviceRegistryKey(keyName),
                                                     kDevicePlugValue);
  // A device key that lacks the value, or holds something other than a 32-bit number there, falls
  // back to the root key's value.
  if (!plug) plug = registry_.ReadDword(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT, kDevicePlugValue);
  return plug.value_or(0);
}

void CSwitchDevice::SaveExitDevice() {
  // An out-of-range current index writes an empty name.
  registry_.WriteString(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT, kExitDeviceValue,
                        DeviceKeyName(currentDevice_));
  devices_.clear();
}
