/*
 * Checks user-chosen names before they become file names and joins them onto the data folder or
 * onto a folder the user chose. IsPlainFileName only keeps a name inside one folder; CanBeFileName
 * also rejects characters and device names that Windows refuses or redirects, and
 * BuildDataFilePath picks which check applies by whether a folder is given.
 */
#include "store/data_file_path.h"

#include <string>

namespace korvex {

bool IsPlainFileName(std::u16string_view name) {
  // The explicit length 4 keeps the NUL in the set; a view built from the literal alone would stop
  // before it.
  return name.find_first_of(std::u16string_view(u"/\\:\0", 4)) == std::u16string_view::npos;
}

namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool EqualsFolded(std::u16string_view text, std::u16string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (FoldAscii(text[i]) != upper[i]) return false;
  return true;
}

// Windows maps these names to devices whatever extension follows them.
bool IsDeviceName(std::u16string_view name) {
  // Only the part before the first dot counts, with trailing blanks trimmed: "nul .txt" gives base
  // "nul", which folds to NUL.
  std::u16string_view base = name.substr(0, name.find(u'.'));
  while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
  for (std::u16string_view device : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"})
    if (EqualsFolded(base, device)) return true;
  if (base.size() != 4) return false;
  // COM and LPT take one digit 1 to 9 or a superscript one, two or three; "COM0" and "COM10" stay
  // ordinary names.
  const std::u16string_view digits = u"123456789\u00B9\u00B2\u00B3";
  return (EqualsFolded(base.substr(0, 3), u"COM") || EqualsFolded(base.substr(0, 3), u"LPT")) &&
         digits.find(base[3]) != std::u16string_view::npos;
}

}  // namespace

bool CanBeFileName(std::u16string_view name) {
  if (name.empty() || IsDeviceName(name)) return false;
  for (char16_t c : name)
    if (c < 0x20 || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos) return false;
  return true;
}

bool BuildDataFilePath(const std::filesystem::path& dataFolder, std::u16string_view subFolder,
                       std::u16string_view name, std::u16string_view extension,
                       const std::filesystem::path& folder, std::filesystem::path& path) {
  path.clear();
  const bool useFolder = !folder.empty();
  if (useFolder ? !IsPlainFileName(name) : !CanBeFileName(name)) return false;
  if (!useFolder && dataFolder.empty()) return false;
  std::u16string fileName(name);
  fileName += extension;
  // Converting UTF-16 to the native narrow encoding throws on unpaired
  // surrogates; such a name cannot name a file here.
  try {
    path = useFolder ? folder / std::filesystem::path(fileName)
                     : dataFolder / std::filesystem::path(subFolder) / std::filesystem::path(fileName);
  } catch (...) {
    path.clear();
    return false;
  }
  return true;
}

}  // namespace korvex
