#pragma once
// The registry as the suite uses it: the machine-wide device list an
// installer writes (one sub-key per device below "Software\Korvex"), read by
// the main program, and the per-user values below "Software\Korvex" (the
// remembered device, the plug state and firmware version the service keeps).
// Key paths are relative to their hive and use backslashes. Keys are opened,
// never created: a write to a missing key fails.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RegistryHive { LocalMachine, CurrentUser };

// Machine-wide: one sub-key per device. Per user: the suite's own values.
constexpr std::u16string_view KORVEX_REGISTRY_ROOT = u"Software\\Korvex";

class IRegistry {
 public:
  virtual ~IRegistry() = default;

  // The names of the key's sub-keys in the platform's enumeration order,
  // ending before the first that cannot be read; nullopt when the key cannot
  // be opened for enumeration.
  virtual std::optional<std::vector<std::u16string>> SubKeyNames(RegistryHive hive,
                                                                 std::u16string_view keyPath) = 0;
  // True when the key exists and can be opened for reading.
  virtual bool CanOpen(RegistryHive hive, std::u16string_view keyPath) = 0;
  // The text of a string value up to its first zero; nullopt when the key or
  // the value is missing or the value is not a string.
  virtual std::optional<std::u16string> ReadString(RegistryHive hive, std::u16string_view keyPath,
                                                   std::u16string_view name) = 0;
  // A 32-bit number value; nullopt when the key or value is missing or the
  // value is not a 32-bit number.
  virtual std::optional<uint32_t> ReadDword(RegistryHive hive, std::u16string_view keyPath,
                                            std::u16string_view name) = 0;
  // Sets a string value (stored with its terminating zero) or a 32-bit
  // number in a key opened for reading and writing. False when the key is
  // missing or the write fails.
  virtual bool WriteString(RegistryHive hive, std::u16string_view keyPath, std::u16string_view name,
                           std::u16string_view value) = 0;
  virtual bool WriteDword(RegistryHive hive, std::u16string_view keyPath, std::u16string_view name,
                          uint32_t value) = 0;
};
