/*
 * Implements IRegistry on the Win32 registry, opening the key afresh for every call through
 * CRegKey, which closes it when the call returns. Reads go through QueryValue, which asks for a
 * value's size, then its bytes, and retries when the value grew in between; ReadString and
 * ReadDword then check the type and size before converting. Writes go through SetValue, which only
 * opens an existing key, so a missing key makes a write fail instead of being created. The hive
 * selects HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER.
 */
#include "store/windows_registry.h"

#include <windows.h>

#include <cstring>

#include "xml/wide_text.h"

namespace {

// Every hive other than LocalMachine maps to HKEY_CURRENT_USER.
HKEY Root(RegistryHive hive) { return hive == RegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

using korvex::Wide;

// An open key, closed when it goes.
class CRegKey {
 public:
  CRegKey(RegistryHive hive, std::u16string_view path, REGSAM access) {
    // A failed open leaves key_ null, which callers test through Get() and the destructor skips.
    if (RegOpenKeyExW(Root(hive), Wide(path).c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~CRegKey() {
    if (key_) RegCloseKey(key_);
  }
  // Copying is deleted, so each handle is closed exactly once.
  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// A value's type and its bytes; nullopt when it cannot be read.
std::optional<std::pair<DWORD, std::string>> QueryValue(RegistryHive hive, std::u16string_view path,
                                                        std::u16string_view name) {
  CRegKey key(hive, path, KEY_READ);
  if (!key.Get()) return std::nullopt;
  const std::wstring valueName = Wide(name);
  for (;;) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    std::string data(size, '\0');
    const LONG status = RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &size);
    // The value may have grown between the two calls: ask again.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    // The second call may report fewer bytes than the first, so the buffer is cut to that count.
    data.resize(size);
    return std::make_pair(type, std::move(data));
  }
}

}  // namespace

std::optional<std::vector<std::u16string>> CWindowsRegistry::SubKeyNames(RegistryHive hive,
                                                                          std::u16string_view keyPath) {
  CRegKey key(hive, keyPath, KEY_ENUMERATE_SUB_KEYS);
  if (!key.Get()) return std::nullopt;
  std::vector<std::u16string> names;
  for (DWORD index = 0;; ++index) {
    // Names are read into a buffer of 260 characters; a longer one ends the list.
    wchar_t name[260];
    DWORD length = 260;
    if (RegEnumKeyExW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // length now holds the characters written, without the terminator.
    names.push_back(korvex::Utf16(std::wstring_view(name, length)));
  }
  return names;
}

bool CWindowsRegistry::CanOpen(RegistryHive hive, std::u16string_view keyPath) {
  return CRegKey(hive, keyPath, KEY_READ).Get() != nullptr;
}

std::optional<std::u16string> CWindowsRegistry::ReadString(RegistryHive hive, std::u16string_view keyPath,
                                                           std::u16string_view name) {
  auto value = QueryValue(hive, keyPath, name);
  // REG_EXPAND_SZ text is returned as stored, without expanding it.
  if (!value || (value->first != REG_SZ && value->first != REG_EXPAND_SZ)) return std::nullopt;
  const std::string& bytes = value->second;
  // An odd trailing byte is dropped by the division: 13 bytes give 6 units.
  std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
  // The text ends at the first zero unit; with none, find gives npos and the whole text is kept.
  // "V1.07" stored in 12 bytes gives 6 units and returns "V1.07".
  return text.substr(0, text.find(u'\0'));
}

std::optional<uint32_t> CWindowsRegistry::ReadDword(RegistryHive hive, std::u16string_view keyPath,
                                                    std::u16string_view name) {
  auto value = QueryValue(hive, keyPath, name);
  // Only a REG_DWORD of exactly 4 bytes is accepted.
  if (!value || value->first != REG_DWORD || value->second.size() != sizeof(DWORD)) return std::nullopt;
  DWORD number = 0;
  std::memcpy(&number, value->second.data(), sizeof(number));
  return number;
}

namespace {

bool SetValue(RegistryHive hive, std::u16string_view keyPath, std::u16string_view name, DWORD type,
              const void* data, DWORD size) {
  // RegOpenKeyExW never creates the key, so a missing key makes every write return false.
  CRegKey key(hive, keyPath, KEY_READ | KEY_WRITE);
  if (!key.Get()) return false;
  const std::wstring valueName = Wide(name);
  return RegSetValueExW(key.Get(), valueName.c_str(), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

}  // namespace

bool CWindowsRegistry::WriteString(RegistryHive hive, std::u16string_view keyPath, std::u16string_view name,
                                   std::u16string_view value) {
  // Stored with its terminating zero: 2 bytes per character plus 2.
  const std::u16string text(value);
  // The copy supplies the terminating zero that c_str points at, which a string_view need not
  // have; "V1.07" gives 12 bytes and "" gives 2.
  return SetValue(hive, keyPath, name, REG_SZ, text.c_str(), static_cast<DWORD>(2 * text.size() + 2));
}

bool CWindowsRegistry::WriteDword(RegistryHive hive, std::u16string_view keyPath, std::u16string_view name,
                                  uint32_t value) {
  // Copied into a DWORD so that the address and size passed describe exactly 4 bytes.
  const DWORD data = value;
  return SetValue(hive, keyPath, name, REG_DWORD, &data, sizeof(data));
}
