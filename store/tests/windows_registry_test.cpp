/*
 * Checks CWindowsRegistry against the live HKEY_CURRENT_USER registry, using a scratch key that
 * the fixture deletes before and after each test. The fixture's helpers create, probe and read
 * that key directly through Win32. Each test can then compare what the class returns with the raw
 * type and bytes Windows stored.
 */
#include "store/windows_registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "xml/wide_text.h"

namespace {

// A key of this test's own under HKCU, removed afterwards.
class WindowsRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last letter comes from the process id modulo 26, so process 1000 gets suffix 'M' (1000 %
    // 26 = 12); two test processes running at once usually get separate keys.
    keyPath_ = u"SOFTWARE\\KorvexStoreTest" + std::u16string(u"_") +
               std::u16string(1, static_cast<char16_t>(u'A' + GetCurrentProcessId() % 26));
    // Clears a tree left by an interrupted run, so every test starts with no key.
    RegDeleteTreeW(HKEY_CURRENT_USER, WidePath().c_str());
  }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, WidePath().c_str()); }

  bool CreateKey() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, WidePath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  bool KeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, WidePath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  // Type, size in bytes and data of a value, read back with RegQueryValueExW.
  bool Query(const wchar_t* name, DWORD& type, std::string& data) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, WidePath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // The first call passes no buffer and only learns the size in bytes; the second fills a buffer
    // of that size, and the string is cut to the size that call reports.
    LONG status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
      data.assign(size, '\0');
      status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
      data.resize(size);
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
  }

  std::wstring WidePath() const { return korvex::Wide(keyPath_); }

  std::u16string keyPath_;
};

constexpr RegistryHive kUser = RegistryHive::CurrentUser;

TEST_F(WindowsRegistryTest, WritesStringWithTerminatorAndDwordAndReadsThemBack) {
  ASSERT_TRUE(CreateKey());
  CWindowsRegistry registry;
  EXPECT_TRUE(registry.WriteString(kUser, keyPath_, u"FWVersion", u"V1.07"));
  EXPECT_TRUE(registry.WriteDword(kUser, keyPath_, u"DevicePlug", 1));

  DWORD type = 0;
  std::string data;
  ASSERT_TRUE(Query(L"FWVersion", type, data));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // 12 bytes: five UTF-16 units of two bytes each, then a two-byte terminating zero.
  EXPECT_EQ(data, std::string("V\0001\000.\0000\0007\0\0\0", 12));
  ASSERT_TRUE(Query(L"DevicePlug", type, data));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(data, std::string("\1\0\0\0", 4));
  EXPECT_EQ(registry.ReadString(kUser, keyPath_, u"FWVersion"), u"V1.07");
  EXPECT_EQ(registry.ReadDword(kUser, keyPath_, u"DevicePlug"), 1u);
  // DevicePlug holds a REG_DWORD, and ReadString accepts only string types.
  EXPECT_EQ(registry.ReadString(kUser, keyPath_, u"DevicePlug"), std::nullopt) << "not a string";

  EXPECT_TRUE(registry.WriteString(kUser, keyPath_, u"FWVersion", u""));
  ASSERT_TRUE(Query(L"FWVersion", type, data));
  // An empty string still stores its terminator, 2 bytes.
  EXPECT_EQ(data, std::string("\0\0", 2));
}

TEST_F(WindowsRegistryTest, MissingKeyIsNotCreated) {
  CWindowsRegistry registry;
  // CreateKey is not called here, and writes only open existing keys, so both fail and the key
  // stays absent.
  EXPECT_FALSE(registry.WriteString(kUser, keyPath_, u"FWVersion", u"V1"));
  EXPECT_FALSE(registry.WriteDword(kUser, keyPath_, u"DevicePlug", 0));
  EXPECT_FALSE(KeyExists());
  EXPECT_FALSE(registry.CanOpen(kUser, keyPath_));
}

}  // namespace
