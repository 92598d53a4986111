#pragma once
// The page's settings menu: its items in the order shown, with the text each
// shows (string document, section and key) and what choosing it does.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The settings menu's choice event. The number names the event only: it is
// above the window message range, so the menu hands the choice to the page by
// a direct call (CBtnMenu::SetChoiceHandler), never as a posted message.
constexpr uint32_t SETTINGS_MENU_MSG = 0x10001;

enum class SettingsMenuAction { ImportProfile, ExportProfile, Language };

struct SettingsMenuItem {
  int identifier;
  std::u16string_view section;
  std::u16string_view key;
  SettingsMenuAction action;
  int languageCode;  // for SettingsMenuAction::Language
};

// Import and export, then every language, each item showing the language's
// own name.
inline constexpr std::array<SettingsMenuItem, 9> kSettingsMenuItems = {{
    {10001, u"MAIN", u"IMPORT", SettingsMenuAction::ImportProfile, 0},
    {10002, u"MAIN", u"EXPORT", SettingsMenuAction::ExportProfile, 0},
    {10101, u"LANGUAGE", u"ENGLISH", SettingsMenuAction::Language, 101},
    {10102, u"LANGUAGE", u"CHINESE", SettingsMenuAction::Language, 106},
    {10103, u"LANGUAGE", u"GERMAN", SettingsMenuAction::Language, 102},
    {10104, u"LANGUAGE", u"FRENCH", SettingsMenuAction::Language, 103},
    {10105, u"LANGUAGE", u"JAPANESE", SettingsMenuAction::Language, 104},
    {10106, u"LANGUAGE", u"KOREAN", SettingsMenuAction::Language, 105},
    {10107, u"LANGUAGE", u"CHINESE_TRADITIONAL", SettingsMenuAction::Language, 107},
}};

// Look of the menu: at most 8 rows at a time, the menu's scroll bar reaching
// the rest; captions left-aligned with a small indent, drawn dark.
constexpr int SETTINGS_MENU_ROW_HEIGHT = 18;
constexpr int SETTINGS_MENU_VISIBLE_ROWS = 8;
constexpr int SETTINGS_MENU_TEXT_INDENT = 5;

// The item of an identifier, if the menu has one.
inline std::optional<SettingsMenuItem> FindSettingsMenuItem(int identifier) {
  for (const SettingsMenuItem& item : kSettingsMenuItems)
    if (item.identifier == identifier) return item;
  return std::nullopt;
}
