#include "tray/core/tray_texts.h"

#include <cstdint>

#include "settings/core/skin_files.h"
#include "store/config_store.h"
#include "store/fixed_text.h"
#include "store/ini_file.h"
#include "store/records.h"
#include "xml/xml_document.h"

namespace {

constexpr std::u16string_view kSection = u"TRAY";

struct FallbackText {
  std::u16string_view key;
  std::u16string_view english;
};
constexpr FallbackText kOpen{u"OPEN", u"Open Korvex"};
constexpr FallbackText kExit{u"EXIT", u"Exit"};
constexpr FallbackText kCurrentProfile{u"CURRENT_PROFILE", u"Profile: "};
constexpr FallbackText kConnected{u"CONNECTED", u"Keyboard connected"};
constexpr FallbackText kDisconnected{u"DISCONNECTED", u"Keyboard disconnected"};
// The PC mode (position 0) has no profile name; the page calls it so.
constexpr std::u16string_view kPcModeSection = u"MAIN";
constexpr FallbackText kPcMode{u"PCMODE", u"PC mode"};

std::u16string Text(CXmlDocument& strings, std::u16string_view section, const FallbackText& text) {
  std::u16string value = GetXmlValue(strings, section, text.key);
  return value.empty() ? std::u16string(text.english) : value;
}

// The name shown for the current list position, empty when config.ini names
// none: position 0 is the PC mode, 1 to 3 show the profile of their slot.
std::u16string CurrentProfileName(CXmlDocument& strings, const std::filesystem::path& dataFolder) {
  const CIniFile config(dataFolder / "config.ini");
  // Like every reader of config.ini, the position keeps the low byte of what is stored.
  if (config.ReadIniInt(u"Setting", u"Profile", -1) == -1) return {};
  const int position = static_cast<uint8_t>(config.ReadIniInt(u"Setting", u"Profile", 0));
  if (position >= PROFILE_COUNT) return {};
  if (position == 0) return Text(strings, kPcModeSection, kPcMode);
  const CConfigStore store(dataFolder, nullptr);
  int32_t section = store.ReadModeSlot(position);
  if (section == -1) section = position;
  tagPROFILE_ICONINFO entry{};
  store.ReadListEntry(section, entry);
  return std::u16string(FixedTextView(entry.ProfileName));
}

}  // namespace

TrayTexts ReadTrayTexts(const std::filesystem::path& programFolder, const std::filesystem::path& dataFolder) {
  const int language = static_cast<uint8_t>(CIniFile(dataFolder / "config.ini").ReadIniInt(u"Setting", u"Language", 0));
  CXmlDocument strings;
  strings.LoadFile(StringFilePath(programFolder, language));
  TrayTexts texts;
  texts.open = Text(strings, kSection, kOpen);
  texts.exit = Text(strings, kSection, kExit);
  texts.connected = Text(strings, kSection, kConnected);
  texts.disconnected = Text(strings, kSection, kDisconnected);
  const std::u16string name = CurrentProfileName(strings, dataFolder);
  if (!name.empty()) texts.currentProfile = Text(strings, kSection, kCurrentProfile) + name;
  return texts;
}
