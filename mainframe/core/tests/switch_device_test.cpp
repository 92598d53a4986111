/*
 * Tests CSwitchDevice. EnumerateDevices lists the device keys under the LocalMachine device root,
 * reads each device's values, and takes its plug state and firmware version from config files in
 * the app-data folder. ChooseStartDevice, the neighbour queries and SelectDeviceByName then work
 * on that list and on a current index. When the object is destroyed, the current device's key name
 * is written as the remembered device, provided the user's key exists. Every test builds its own
 * DeviceWorld, so registry and file state never cross tests.
 */
#include "mainframe/core/switch_device.h"

#include <gtest/gtest.h>

#include <utility>
#include <variant>
#include <vector>

#include "mainframe/core/tests/device_world.h"
#include "store/fixed_text.h"

namespace {

struct StartCase {
  // Names the case in the failure message.
  const char* what;
  std::vector<std::pair<std::u16string, int>> devices;  // key name, Plug
  // The name written as the remembered device; nullopt writes none.
  std::optional<std::u16string> remembered;
  // The index ChooseStartDevice must return; -1 for none.
  int expected;
};

class StartDeviceTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartDeviceTest, ChoosesTheRememberedOrANearbyPluggedDevice) {
  const StartCase& c = GetParam();
  DeviceWorld world;
  for (const auto& [name, plug] : c.devices) world.AddDevice(name, plug);
  if (c.remembered) world.RememberDevice(*c.remembered);
  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  EXPECT_EQ(devices.ChooseStartDevice(), c.expected) << c.what;
}

// Worked cases: with A remembered but unplugged, the next plugged device B (1) wins. With B
// remembered and nothing plugged after it, the search turns back to A (0). A remembered Z that is
// not in the list falls back to the first device, A, which is unplugged, so the next plugged one,
// B (1), is taken. Names match case-sensitively. A 130-character remembered name reads as empty
// and matches nothing, while 129 characters still fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartDeviceTest,
    ::testing::Values(
        StartCase{"remembered device unplugged: the next plugged one", {{u"A", 0}, {u"B", 1}, {u"C", 1}}, u"A", 1},
        StartCase{"remembered device plugged", {{u"A", 0}, {u"B", 1}, {u"C", 1}}, u"C", 2},
        StartCase{"nothing plugged after it: the one before", {{u"A", 1}, {u"B", 0}}, u"B", 0},
        StartCase{"nothing plugged at all", {{u"A", 0}, {u"B", 0}}, u"B", -1},
        StartCase{"nothing plugged, nothing remembered", {{u"A", 0}}, std::nullopt, -1},
        StartCase{"no device registered", {}, u"A", -1},
        StartCase{"nothing remembered: the first", {{u"A", 1}, {u"B", 1}}, std::nullopt, 0},
        StartCase{"remembered device gone: the first before the plug check", {{u"A", 0}, {u"B", 1}}, u"Z", 1},
        StartCase{"names are compared exactly", {{u"Mouse", 1}, {u"Keyboard", 1}}, u"keyboard", 0},
        StartCase{"exact name found", {{u"Mouse", 1}, {u"Keyboard", 1}}, u"Keyboard", 1},
        StartCase{"a remembered name of 130 characters reads as empty",
                  {{u"A", 1}, {std::u16string(130, u'K'), 1}}, std::u16string(130, u'K'), 0}));

// Devices are listed in registry order, which here is the order they were added.
TEST(SwitchDeviceTest, ReadsEachDevicesValuesInRegistryOrder) {
  DeviceWorld world;
  world.AddDevice(u"Korvex", 1, u"C:\\Program Files\\Korvex");
  auto& key = world.registry.At(RegistryHive::LocalMachine, DeviceRegistryKey(u"Korvex"));
  key.values[u"DeviceType"] = std::u16string(u"Keyboard");
  key.values[u"Software Version"] = std::u16string(u"1.0");
  // The firmware version comes from the device's own config file under [Setting], not from the
  // registry.
  world.DeviceConfig(u"Korvex").WriteIniString(u"Setting", u"FWVersion", u"V1.07");
  world.AddDevice(u"Other", 0);

  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  ASSERT_EQ(devices.Devices().size(), 2u);
  const TAMSEL_DEVICE_INFO& d = devices.Devices()[0];
  EXPECT_EQ(FixedTextView(d.KeyName), u"Korvex");
  EXPECT_EQ(FixedTextView(d.Dll), u"Setting.dll");
  EXPECT_EQ(FixedTextView(d.Name), u"Korvex");
  EXPECT_EQ(FixedTextView(d.Path), u"C:\\Program Files\\Korvex");
  EXPECT_EQ(FixedTextView(d.DeviceType), u"Keyboard");
  EXPECT_EQ(FixedTextView(d.SoftwareVersion), u"1.0");
  EXPECT_EQ(FixedTextView(d.FWVersion), u"V1.07");
  EXPECT_EQ(d.Plug, 1);
  EXPECT_EQ(FixedTextView(devices.Devices()[1].KeyName), u"Other");
  EXPECT_EQ(devices.Devices()[1].Plug, 0);
}

// A 130-character Path reads as empty while 129 characters are kept. A Name stored as a number
// stays empty instead of being converted.
TEST(SwitchDeviceTest, ValuesThatDoNotFitOrAreNoStringsStayEmpty) {
  DeviceWorld world;
  world.AddDevice(u"Long", 1, std::u16string(130, u'p'));
  world.AddDevice(u"Fits", 1, std::u16string(129, u'p'));
  world.registry.At(RegistryHive::LocalMachine, DeviceRegistryKey(u"Fits")).values[u"Name"] = uint32_t{7};

  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  EXPECT_EQ(devices.DevicePath(0), u"");
  EXPECT_EQ(devices.DevicePath(1), std::u16string(129, u'p'));
  EXPECT_EQ(FixedTextView(devices.Devices()[1].Name), u"");
}

// A device's module is loaded from Path + "\\Setting.dll". A device whose
// Path gives no such file name is not usable: never the start device, never
// a neighbour, as if it were unplugged.
struct FolderCase {
  // Names the case in the failure message.
  const char* what;
  std::optional<std::variant<std::u16string, uint32_t>> path;  // nullopt: no value
  // Whether Usable(1) holds for B.
  bool usable;
};

class DeviceFolderTest : public ::testing::TestWithParam<FolderCase> {};

// A and B are plugged and B is remembered. When B's folder is unusable, the start falls back to A
// (0), and A's next plugged neighbour is empty, as if B were unplugged.
TEST_P(DeviceFolderTest, OnlyADeviceWithAFolderIsUsable) {
  const FolderCase& c = GetParam();
  DeviceWorld world;
  world.AddDevice(u"A", 1);
  world.AddDevice(u"B", 1);
  auto& values = world.registry.At(RegistryHive::LocalMachine, DeviceRegistryKey(u"B")).values;
  if (c.path)
    values[u"Path"] = *c.path;
  else
    values.erase(u"Path");
  world.RememberDevice(u"B");
  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  EXPECT_EQ(devices.Usable(1), c.usable) << c.what;
  EXPECT_EQ(devices.ChooseStartDevice(), c.usable ? 1 : 0) << c.what;
  // Without an index, the search starts from the current device, which is A (index 0) here.
  EXPECT_EQ(devices.NextPluggedDevice(), c.usable ? u"B" : u"") << c.what << ": the neighbour of A";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceFolderTest,
    ::testing::Values(FolderCase{"a folder", std::u16string(u"C:\\Korvex"), true},
                      FolderCase{"no Path value", std::nullopt, false},
                      FolderCase{"an empty Path", std::u16string(), false},
                      FolderCase{"a Path that is no string", uint32_t{1}, false},
                      FolderCase{"129 characters fit", std::u16string(129, u'p'), true},
                      FolderCase{"130 characters read as empty", std::u16string(130, u'p'), false}));

// An empty folder is refused while "C:" is accepted. The limit is by length: 248 characters plus
// the 12 of "\\Setting.dll" make 260, one too many.
TEST(SwitchDeviceTest, AModuleFolderMustLeaveRoomForTheModulesName) {
  EXPECT_FALSE(UsableModuleFolder(u""));
  EXPECT_TRUE(UsableModuleFolder(u"C:"));
  // 247 characters + "\\Setting.dll" = 259, the most a file name holds.
  EXPECT_TRUE(UsableModuleFolder(std::u16string(247, u'p')));
  EXPECT_FALSE(UsableModuleFolder(std::u16string(248, u'p')));
}

// Enumeration skips a key that cannot be opened and stops at the first empty key name, so
// AfterTheEmptyName is never reached.
TEST(SwitchDeviceTest, ListEndsAtAnEmptyNameAndSkipsKeysThatCannotBeOpened) {
  DeviceWorld world;
  world.AddDevice(u"A", 1);
  world.AddDevice(u"Locked", 1);
  world.registry.At(RegistryHive::LocalMachine, DeviceRegistryKey(u"Locked")).openable = false;
  world.AddDevice(u"B", 1);
  // Calling At alone puts a key with an empty name into the list.
  world.registry.At(RegistryHive::LocalMachine, DeviceRegistryKey(u""));
  world.AddDevice(u"AfterTheEmptyName", 1);

  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  ASSERT_EQ(devices.Devices().size(), 2u);
  EXPECT_EQ(devices.DeviceKeyName(0), u"A");
  EXPECT_EQ(devices.DeviceKeyName(1), u"B");
  EXPECT_EQ(devices.FindDevice(u"Locked"), -1);
}

// If the root cannot be opened, the list is empty. Out-of-range indices, such as 0 on an empty
// list or -1, then give empty text rather than failing.
TEST(SwitchDeviceTest, NoDeviceRootGivesAnEmptyList) {
  DeviceWorld world;
  world.AddDevice(u"A", 1);
  world.registry.At(RegistryHive::LocalMachine, KORVEX_REGISTRY_ROOT).openable = false;
  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  EXPECT_TRUE(devices.Devices().empty());
  EXPECT_EQ(devices.DeviceKeyName(0), u"");
  EXPECT_EQ(devices.DevicePath(-1), u"");
}

// Where a device's plug state comes from when the device service keeps the
// state without the device part.
struct PlugSourceCase {
  // Names the case in the failure message.
  const char* what;
  std::optional<int> devicePlug;   // [Setting] Plug of the device's own file; nullopt: no such key
  // The file is created by writing FWVersion, so it can exist without a Plug key.
  bool deviceFileExists;
  std::optional<int> servicePlug;  // [Setting] Plug of the service's file; nullopt: no such file
  // The Plug value the enumeration must read.
  int expected;
};

class PlugSourceTest : public ::testing::TestWithParam<PlugSourceCase> {};

// The service's file always gets a FWVersion beside its Plug, so it exists exactly when
// servicePlug is given.
TEST_P(PlugSourceTest, DeviceFileWinsWhereItHasTheValue) {
  const PlugSourceCase& c = GetParam();
  DeviceWorld world;
  world.AddDevice(u"Korvex");
  if (c.deviceFileExists) world.DeviceConfig(u"Korvex").WriteIniString(u"Setting", u"FWVersion", u"device");
  if (c.devicePlug) world.DeviceConfig(u"Korvex").WriteIniInt(u"Setting", u"Plug", *c.devicePlug);
  if (c.servicePlug) {
    world.ServiceConfig().WriteIniInt(u"Setting", u"Plug", *c.servicePlug);
    world.ServiceConfig().WriteIniString(u"Setting", u"FWVersion", u"service");
  }
  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  EXPECT_EQ(devices.Devices()[0].Plug, c.expected) << c.what;
}

// The device file's Plug wins even when it is 0 against the service's 1. Only a missing key falls
// back to the service's file, and with neither file the device counts as unplugged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlugSourceTest,
    ::testing::Values(PlugSourceCase{"only the service's file", std::nullopt, false, 1, 1},
                      PlugSourceCase{"device file without Plug", std::nullopt, true, 1, 1},
                      PlugSourceCase{"device file says unplugged", 0, true, 1, 0},
                      PlugSourceCase{"device file says plugged", 1, true, 0, 1},
                      PlugSourceCase{"no file at all", std::nullopt, false, std::nullopt, 0}));

// Own reads its own file. Shared has none, so it takes the service file's version.
TEST(SwitchDeviceTest, FirmwareVersionFallsBackLikeThePlugState) {
  DeviceWorld world;
  world.AddDevice(u"Own");
  world.AddDevice(u"Shared");
  world.DeviceConfig(u"Own").WriteIniString(u"Setting", u"FWVersion", u"V2.00");
  world.ServiceConfig().WriteIniString(u"Setting", u"FWVersion", u"V1.07");
  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  EXPECT_EQ(FixedTextView(devices.Devices()[0].FWVersion), u"V2.00");
  EXPECT_EQ(FixedTextView(devices.Devices()[1].FWVersion), u"V1.07");
}

// The first enumeration keeps the folder it was given. After the platform stops naming one, a
// second enumeration still finds the plug state through that kept folder. A new object that never
// got a folder finds no file and reads 0.
TEST(SwitchDeviceTest, AppDataFolderOfThePreviousLookupServesWhenThePlatformNamesNone) {
  DeviceWorld world;
  world.AddDevice(u"A", 1);
  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  world.appData.folder.reset();
  devices.EnumerateDevices();
  EXPECT_EQ(devices.Devices()[0].Plug, 1);

  CSwitchDevice neverNamed(world.registry, world.appData);
  neverNamed.EnumerateDevices();
  EXPECT_EQ(neverNamed.Devices()[0].Plug, 0);
}

// Plug states are A 1, B 0, C 1, D 0, E 1, and the current device starts at A (0). Selecting C (2)
// gives the neighbours A and E. With an explicit start index, the start itself is checked first.
// An index past the end (9) searches backwards from the last device, giving E, while a forward
// search from 5 finds nothing.
TEST(SwitchDeviceTest, NeighboursAreThePluggedDevicesAroundTheCurrentOne) {
  DeviceWorld world;
  for (auto [name, plug] : {std::pair{u"A", 1}, {u"B", 0}, {u"C", 1}, {u"D", 0}, {u"E", 1}})
    world.AddDevice(name, plug);
  CSwitchDevice devices(world.registry, world.appData);
  devices.EnumerateDevices();
  EXPECT_EQ(devices.PreviousPluggedDevice(), u"");
  EXPECT_EQ(devices.NextPluggedDevice(), u"C");
  EXPECT_EQ(devices.SelectDeviceByName(u"C"), 2);
  EXPECT_EQ(devices.PreviousPluggedDevice(), u"A");
  EXPECT_EQ(devices.NextPluggedDevice(), u"E");
  EXPECT_EQ(devices.SelectDeviceByName(u"Z"), -1);
  EXPECT_EQ(devices.CurrentDevice(), 2) << "a name not found leaves the current device";
  // Explicit start indices include the start itself.
  EXPECT_EQ(devices.NextPluggedDevice(4), u"E");
  EXPECT_EQ(devices.PreviousPluggedDevice(2), u"C");
  EXPECT_EQ(devices.PreviousPluggedDevice(9), u"E");
  EXPECT_EQ(devices.NextPluggedDevice(5), u"");
}

struct DevicePlugCase {
  // Names the case in the failure message.
  const char* what;
  // DevicePlug under the current user's key of the device; nullopt: absent.
  std::optional<uint32_t> deviceValue;
  // DevicePlug under the current user's device root; nullopt: absent.
  std::optional<uint32_t> serviceValue;
  uint32_t expected;
};

class DevicePlugTest : public ::testing::TestWithParam<DevicePlugCase> {};

// ReadDevicePlug needs no enumeration. The per-device value wins even when it is 0, then the
// root's value is used, and with neither it reads 0.
TEST_P(DevicePlugTest, PerDeviceValueWinsElseTheServicesOwn) {
  const DevicePlugCase& c = GetParam();
  DeviceWorld world;
  if (c.deviceValue)
    world.registry.At(RegistryHive::CurrentUser, DeviceRegistryKey(u"Korvex")).values[u"DevicePlug"] = *c.deviceValue;
  if (c.serviceValue)
    world.registry.At(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT).values[u"DevicePlug"] = *c.serviceValue;
  CSwitchDevice devices(world.registry, world.appData);
  EXPECT_EQ(devices.ReadDevicePlug(u"Korvex"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, DevicePlugTest,
                         ::testing::Values(DevicePlugCase{"per-device value", 0, 1, 0},
                                           DevicePlugCase{"service's value", std::nullopt, 1, 1},
                                           DevicePlugCase{"neither", std::nullopt, std::nullopt, 0},
                                           DevicePlugCase{"per-device only", 1, std::nullopt, 1}));

// The first block remembers B when the object goes out of scope. In the second block, B's key is
// removed and the list is rebuilt, leaving one entry while the current index stays 1. The name
// written at the end is then the empty text that an index outside the list gives.
TEST(SwitchDeviceTest, EndRemembersTheCurrentDevice) {
  DeviceWorld world;
  world.AddDevice(u"A", 1);
  world.AddDevice(u"B", 1);
  {
    CSwitchDevice devices(world.registry, world.appData);
    devices.EnumerateDevices();
    devices.SelectDeviceByName(u"B");
  }
  EXPECT_EQ(world.RememberedDevice(), u"B");

  // The current index outlives a rebuild that leaves it outside the list.
  {
    CSwitchDevice devices(world.registry, world.appData);
    devices.EnumerateDevices();
    devices.SelectDeviceByName(u"B");
    world.registry.Remove(RegistryHive::LocalMachine, DeviceRegistryKey(u"B"));
    devices.EnumerateDevices();
    EXPECT_EQ(devices.CurrentDevice(), 1);
  }
  EXPECT_EQ(world.RememberedDevice(), u"");
}

// Destruction only writes into an existing user key; it does not create the root.
TEST(SwitchDeviceTest, EndWritesNothingWithoutTheUsersKey) {
  DeviceWorld world;
  world.AddDevice(u"A", 1);
  world.registry.Remove(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT);
  {
    CSwitchDevice devices(world.registry, world.appData);
    devices.EnumerateDevices();
  }
  EXPECT_FALSE(world.registry.CanOpen(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT));
}

}  // namespace
