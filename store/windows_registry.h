/*
 * Declares CWindowsRegistry, the IRegistry implementation backed by the running system's registry.
 * Every method takes a hive and a key path relative to it. Reads report failure as nullopt, while
 * writes and CanOpen report it as false.
 */
#pragma once
// The registry of the running system.

#include "store/registry.h"

class CWindowsRegistry final : public IRegistry {
 public:
  std::optional<std::vector<std::u16string>> SubKeyNames(RegistryHive hive, std::u16string_view keyPath) override;
  bool CanOpen(RegistryHive hive, std::u16string_view keyPath) override;
  std::optional<std::u16string> ReadString(RegistryHive hive, std::u16string_view keyPath,
                                           std::u16string_view name) override;
  std::optional<uint32_t> ReadDword(RegistryHive hive, std::u16string_view keyPath,
                                    std::u16string_view name) override;
  bool WriteString(RegistryHive hive, std::u16string_view keyPath, std::u16string_view name,
                   std::u16string_view value) override;
  bool WriteDword(RegistryHive hive, std::u16string_view keyPath, std::u16string_view name,
                  uint32_t value) override;
};
