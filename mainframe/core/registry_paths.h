#pragma once
// Where the suite's registry values live, below their hive.

#include <string>
#include <string_view>

#include "store/registry.h"

// The registry reads of the main program take string values into buffers of
// 260 bytes: a value of more than 129 characters (plus its terminator) does
// not fit and reads as empty.
constexpr std::size_t REGISTRY_TEXT_MAX_CHARACTERS = 260 / sizeof(char16_t) - 1;

// "Software\Korvex\<keyName>".
inline std::u16string DeviceRegistryKey(std::u16string_view keyName) {
  std::u16string path(KORVEX_REGISTRY_ROOT);
  path += u'\\';
  path += keyName;
  return path;
}
