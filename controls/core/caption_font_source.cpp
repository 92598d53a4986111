/*
 * Reads the caption face and height from the GLOBAL section of a string document. When the
 * document holds no text, it loads a file into it first. Each value that is missing or unusable
 * keeps the given default.
 */
#include "controls/core/caption_font_source.h"

#include <charconv>

#include "xml/xml_document.h"

namespace korvex::controls {
namespace {

// A positive decimal height, or 0.
int PositiveNumber(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) {
    // Any non-ASCII unit makes the whole text count as no height, because from_chars only reads
    // narrow characters.
    if (c > 0x7F) return 0;
    narrow.push_back(static_cast<char>(c));
  }
  const char* begin = narrow.data();
  const char* end = begin + narrow.size();
  while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
  if (begin != end && *begin == '+') ++begin;
  int value = 0;
  auto [next, error] = std::from_chars(begin, end, value);
  // Example: "  +12px" reads 12 and stops at 'p'. Both "-3" and "abc" give 0.
  if (error != std::errc() || next == begin) return 0;
  return value > 0 ? value : 0;
}

}  // namespace

CaptionFont ReadCaptionFont(CXmlDocument& strings, const std::filesystem::path& fileWhenEmpty,
                            const CaptionFont& defaults) {
  if (strings.GetText().empty() && !fileWhenEmpty.empty()) strings.LoadFile(fileWhenEmpty);
  CaptionFont font = defaults;
  const std::u16string face = GetXmlValue(strings, u"GLOBAL", u"FONT");
  if (!face.empty()) font.face = face;
  if (const int height = PositiveNumber(GetXmlValue(strings, u"GLOBAL", u"SIZE")); height > 0)
    font.height = height;
  return font;
}

}  // namespace korvex::controls
