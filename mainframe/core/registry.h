#pragma once
// The registry as the main program uses it: the machine-wide device list an
// installer writes (one sub-key per device below "Software\Korvex") and the
// per-user values of the suite (the remembered device, the plug state). Key
// paths are relative to their hive and use backslashes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RegistryHive { LocalMachine, CurrentUser };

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
  // Sets a string value, stored with its terminating zero, in a key that is
  // opened for reading and writing and never created. False when the key is
  // missing or the write fails.
  virtual bool WriteString(RegistryHive hive, std::u16string_view keyPath, std::u16string_view name,
                           std::u16string_view value) = 0;
};
