/*
 * Checks whether a name can be the base name of a profile's files on Windows, and builds the
 * default name a reset gives a profile. The check rejects names that are empty, that end in a dot
 * or a blank, or that hold a reserved or control character. It then rejects device names by their
 * part before the first dot.
 */
#include "settings/core/profile_names.h"

#include "store/number_text.h"

namespace {

// Only ASCII a-z are folded, so device names match regardless of case for ASCII letters only.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameLetters(std::u16string_view text, std::u16string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Upper(text[i]) != upper[i]) return false;
  return true;
}

// The part before the first dot names the device: "con.profile" is CON.
bool IsDeviceName(std::u16string_view name) {
  const std::u16string_view base = name.substr(0, name.find(u'.'));
  for (std::u16string_view device : {u"CON", u"PRN", u"AUX", u"NUL"})
    if (SameLetters(base, device)) return true;
  // Example: "com3.txt" has the base "com3", which is four characters ending in '3', so the
  // COM/LPT prefix decides and the name is refused. "COM0" and "COM10" fail this test and stay
  // usable.
  if (base.size() != 4 || base[3] < u'1' || base[3] > u'9') return false;
  return SameLetters(base.substr(0, 3), u"COM") || SameLetters(base.substr(0, 3), u"LPT");
}

}  // namespace

bool IsUsableProfileName(std::u16string_view name) {
  if (name.empty() || name.back() == u'.' || name.back() == u' ') return false;
  for (char16_t c : name)
    if (c < 0x20 || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos) return false;
  return !IsDeviceName(name);
}

std::u16string DefaultProfileName(int position) { return u"Profile " + FormatDecimal(position); }
