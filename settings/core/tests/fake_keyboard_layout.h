#pragma once
// A keyboard layout for the key name tests: scan codes and virtual keys as
// the usage table pairs them, with the German layout's differences (Z and Y
// swapped, Ü right of P, Ö and Ä, ß, the dead accents), the characters the
// keys type, and a way to take scan codes away from it.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "settings/core/key_code_table.h"
#include "settings/core/key_names.h"
#include "xml/xml_document.h"

class CFakeKeyboardLayout final : public IKeyboardLayout {
 public:
  CFakeKeyboardLayout() {
    for (char16_t c = u'A'; c <= u'Z'; ++c) typed[c] = std::u16string(1, c);
    for (char16_t c = u'0'; c <= u'9'; ++c) typed[c] = std::u16string(1, c);
    // German: virtual key -> scan code, and what the key types.
    const std::map<uint32_t, std::pair<uint32_t, std::u16string>> german = {
        {90, {21, u"Z"}},  {89, {44, u"Y"}},  {186, {26, u"Ü"}}, {192, {39, u"Ö"}}, {222, {40, u"Ä"}},
        {219, {12, u"ß"}}, {221, {13, u"´"}}, {220, {41, u"^"}}, {187, {27, u"+"}}, {191, {43, u"#"}},
        {189, {53, u"-"}}, {188, {51, u","}}, {190, {52, u"."}}};
    for (const auto& [virtualKey, key] : german) {
      scanOf[virtualKey] = key.first;
      typed[virtualKey] = key.second;
    }
    typed[8] = u"\b";
    typed[9] = u"\t";
    typed[13] = u"\r";
    typed[27] = u"\x1b";
    typed[32] = u" ";
  }

  uint32_t ScanCodeOf(uint32_t virtualKey) override {
    if (auto found = scanOf.find(virtualKey); found != scanOf.end()) return found->second;
    for (const KeyCodeRow& row : kKeyCodeTable) {
      if (row.virtualKey == virtualKey) return missing.count(row.scanCode) ? 0 : row.scanCode;
    }
    return 0;
  }
  uint32_t VirtualKeyOf(uint32_t scanCode) override {
    const bool extended = scanCode >= 0xE000;
    const uint32_t scan = scanCode & 0xFF;
    if (scan == 0 || missing.count(scan)) return 0;
    if (!extended) {
      for (const auto& [virtualKey, code] : scanOf) {
        if (code == scan) return virtualKey;
      }
    }
    for (const KeyCodeRow& row : kKeyCodeTable) {
      if (row.scanCode == scan && (row.prefix == kExtendedPrefix) == extended) return row.virtualKey;
    }
    return 0;
  }
  std::u16string TypedText(uint32_t virtualKey, uint32_t) override {
    auto found = typed.find(virtualKey);
    return found == typed.end() ? std::u16string() : found->second;
  }

  std::map<uint32_t, uint32_t> scanOf;
  std::map<uint32_t, std::u16string> typed;
  std::set<uint32_t> missing;  // scan codes the layout does not know
};

// Text as ASCII for test messages: other characters as \u and their number.
inline std::string Printable(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
  return out;
}

// A string document from the text of its sections.
inline CXmlDocument StringDocument(std::u16string_view sections) {
  CXmlDocument document;
  document.SetText(u"<?xml version=\"1.0\" encoding=\"utf-16\"?><root>" + std::u16string(sections) + u"</root>");
  return document;
}
