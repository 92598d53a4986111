/*
 * Resolves key names and converts between usages and virtual keys by combining the key table
 * document (read on first use), the conversion table of key_code_table.h and the injected layout.
 * GetKeyName asks the table first and lets the character the layout types replace that name for
 * keys the table does not name alone. VirtualKeyToUsage and UsageToVirtualKey go through the
 * layout's scan codes, with the code table settling shared scan codes and the ranges it decides
 * alone.
 */
#include "settings/core/key_names.h"

#include <cstdio>

#include "settings/core/key_code_table.h"

namespace {

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string Hex(const char* format, uint32_t value) {
  // 24 bytes fit every format used here: "CODE_%02x" of 0xFFFFFFFF is 13 characters plus the
  // terminator.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
  return Ascii(buffer);
}

bool IsControlCharacter(char16_t c) { return c < 0x20 || c == 0x7F; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The first character of what the layout typed, as a name: one code point
// (both halves of a surrogate pair), "&" doubled; empty for none or a control
// character.
std::u16string NameOfTypedText(const std::u16string& typed) {
  if (typed.empty() || IsControlCharacter(typed[0])) return {};
  if (typed[0] == u'&') return u"&&";
  // A high surrogate that ends the string is returned by itself instead of reading past the end.
  const std::size_t length = IsHighSurrogate(typed[0]) && typed.size() > 1 ? 2 : 1;
  return typed.substr(0, length);
}

}  // namespace

CKeyNames::CKeyNames(IKeyboardLayout& layout, std::filesystem::path tableFile)
    : layout_(layout), tableFile_(std::move(tableFile)) {}

std::u16string CKeyNames::TableName(uint32_t virtualKey) {
  // The flag is set before the read, so a missing or unreadable file is tried only once and every
  // later lookup gets an empty name.
  if (!tableRead_) {
    tableRead_ = true;
    std::u16string text;
    if (CXmlDocument::ReadTextFile(tableFile_, text)) table_.SetText(text);
  }
  // Virtual key 0x0D looks up CODE_0d; codes above 0xFF get as many hex digits as they need.
  return GetXmlValue(table_, u"KEYTABLE", Hex("CODE_%02x", virtualKey));
}

std::u16string CKeyNames::GetKeyName(uint32_t virtualKey) {
  std::u16string name = TableName(virtualKey);
  if (IsTableNamedVirtualKey(virtualKey)) return name.empty() ? Hex("VK:%x", virtualKey) : name;
  if (name.empty()) name = Hex("%x", virtualKey);
  if (name.find(u"VK:") != std::u16string::npos) return name;
  std::u16string typed = NameOfTypedText(layout_.TypedText(virtualKey, layout_.ScanCodeOf(virtualKey)));
  return typed.empty() ? name : typed;
}

uint32_t CKeyNames::VirtualKeyToUsage(uint32_t virtualKey) {
  const uint32_t scan = layout_.ScanCodeOf(virtualKey);
  if (scan == 0) return FirstUsageOfVirtualKey(virtualKey);
  // The key counts as extended when the layout maps the extended form of its scan code back to it,
  // or when the code table lists it as extended.
  const bool extended = virtualKey == layout_.VirtualKeyOf(0xE000 + scan) || IsExtendedVirtualKey(virtualKey);
  uint32_t first = 0;
  for (const KeyCodeRow& row : kKeyCodeTable) {
    if (row.scanCode != scan) continue;
    // Rows sharing a scan code list the plain key first: a plain key takes the first match, an
    // extended one the second, or the first when the scan code has only one row; so keypad 6 takes
    // row one and Right takes row two.
    if (!extended) return row.usage;
    if (first != 0) return row.usage;
    first = row.usage;
  }
  return first;
}

uint32_t CKeyNames::UsageToVirtualKey(uint32_t usage) {
  const std::optional<KeyCodeRow> found = FindUsageRow(usage);
  if (!found) return 0;
  const KeyCodeRow& row = *found;
  // Table-converted usages skip the layout; plain scan codes go straight to it, extended ones are
  // passed as 0xE000 + code, and the table's virtual key is kept only for the keys always treated
  // as extended.
  if (IsTableConvertedUsage(usage)) return row.virtualKey;
  if (row.prefix != kExtendedPrefix) return layout_.VirtualKeyOf(row.scanCode);
  if (uint32_t virtualKey = layout_.VirtualKeyOf(0xE000 + row.scanCode)) return virtualKey;
  return IsExtendedVirtualKeyForUsage(row.virtualKey) ? row.virtualKey : 0;
}

std::u16string GetMouseButtonName(int code) {
  switch (code) {
    case 240: return u"LB";
    case 241: return u"RB";
    case 242: return u"MB";
    default: return {};
  }
}
