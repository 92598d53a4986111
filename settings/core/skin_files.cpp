/*
 * Resolves the skin, string and picture paths of the settings library below one module folder, and
 * keeps three XML documents read from it. Lookups by section and key go to the matching document.
 * Load must run first, since every path and LoadStringDocument build on the stored folder. The UK
 * choice of pictures and key layout is read from the string document that is currently loaded, so
 * it follows LoadStringDocument.
 */
#include "settings/core/skin_files.h"

namespace {

// Language codes 102 to 107 and the folder of their string files below
// Skins\Languages; every other code uses Strings.xml of the module folder.
constexpr std::u16string_view kLanguageFolders[] = {u"GE", u"FR", u"JP", u"KR", u"CS", u"CT"};
constexpr int kFirstFolderLanguage = 102;

constexpr std::u16string_view kStringFile = u"Strings.xml";

// A document of the file, or an empty one when the file cannot be read.
void ReadDocument(CXmlDocument& document, const std::filesystem::path& path) {
  std::u16string text;
  document.SetText(CXmlDocument::ReadTextFile(path, text) ? text : std::u16string());
}

}  // namespace

std::filesystem::path StringFilePath(const std::filesystem::path& moduleFolder, int languageCode) {
  // Example: code 104 gives index 2, folder JP. Code 101 gives -1 and 108 gives 6; both fall back
  // to Strings.xml of the module folder.
  const int index = languageCode - kFirstFolderLanguage;
  if (index < 0 || index >= static_cast<int>(std::size(kLanguageFolders))) return moduleFolder / kStringFile;
  return moduleFolder / u"Skins" / u"Languages" / kLanguageFolders[index] / kStringFile;
}

void CSkinFiles::Load(const std::filesystem::path& moduleFolder) {
  moduleFolder_ = moduleFolder;
  ReadDocument(skin_, moduleFolder_ / u"Skins.xml");
  ReadDocument(strings_, moduleFolder_ / kStringFile);
  ReadDocument(buttons_, moduleFolder_ / u"Buttons.xml");
}

bool CSkinFiles::LoadStringDocument(int languageCode) {
  if (strings_.LoadFile(StringFilePath(moduleFolder_, languageCode))) return true;
  // Clearing on failure makes every text empty rather than keeping the strings of the language
  // loaded before.
  strings_.SetText(u"");
  return false;
}

std::u16string CSkinFiles::SkinValue(std::u16string_view section, std::u16string_view key) {
  return GetXmlValue(skin_, section, key);
}

std::u16string CSkinFiles::Text(std::u16string_view section, std::u16string_view key) {
  return GetXmlValue(strings_, section, key);
}

std::u16string CSkinFiles::ButtonValue(std::u16string_view section, std::u16string_view key) {
  return GetXmlValue(buttons_, section, key);
}

// This is read on each call, so the answer follows whichever string file was loaded last.
bool CSkinFiles::UkLayout() { return Text(u"GLOBAL", u"LANG") == u"UK"; }

std::filesystem::path CSkinFiles::UkFolder() const { return moduleFolder_ / u"Skins" / u"Languages" / u"UK"; }

std::filesystem::path CSkinFiles::Picture(std::u16string_view name) const { return moduleFolder_ / u"Skins" / name; }

std::filesystem::path CSkinFiles::StatePicture(std::u16string_view name) {
  return UkLayout() ? UkFolder() / name : Picture(name);
}

std::filesystem::path CSkinFiles::KeyboardLayoutFile() {
  return (UkLayout() ? UkFolder() : moduleFolder_) / u"KeyboardButtons.xml";
}

std::filesystem::path CSkinFiles::WarningPicture(std::u16string_view name) const {
  return moduleFolder_ / u"Skins" / u"Warn" / name;
}
