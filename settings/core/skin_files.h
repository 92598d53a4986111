#pragma once
// CSkinFiles: the skin and string files of the settings library, held once per
// process: the module folder (the library's own folder, where the skin lies),
// the three documents every dialog of the library reads (Skins.xml,
// Strings.xml or a language's string file, Buttons.xml) and the paths of the
// skin's pictures and layout files.
//
// A missing or unreadable file leaves its document empty, so every lookup in
// it gives an empty text; nothing is reported.

#include <filesystem>
#include <string>
#include <string_view>

#include "xml/xml_document.h"

class CSkinFiles {
 public:
  // Takes `moduleFolder` as the skin's folder and reads Skins.xml,
  // Strings.xml and Buttons.xml from it again.
  void Load(const std::filesystem::path& moduleFolder);
  // Replaces the string document by the file of a language code (101 to 107;
  // any other code gives Strings.xml). False when the file cannot be read:
  // every text is then empty until the next successful load.
  bool LoadStringDocument(int languageCode);

  const std::filesystem::path& ModuleFolder() const { return moduleFolder_; }

  // Values by section and key; empty when absent.
  std::u16string SkinValue(std::u16string_view section, std::u16string_view key);
  std::u16string Text(std::u16string_view section, std::u16string_view key);
  std::u16string ButtonValue(std::u16string_view section, std::u16string_view key);

  // True when the loaded string file chooses the UK keyboard layout
  // (GLOBAL/LANG "UK").
  bool UkLayout();

  // A picture of the skin's picture folder (Skins\name).
  std::filesystem::path Picture(std::u16string_view name) const;
  // A state picture of the page or the lighting dialog: under the UK layout
  // from Skins\Languages\UK\, else from Skins\.
  std::filesystem::path StatePicture(std::u16string_view name);
  // The key rectangles: KeyboardButtons.xml, from Skins\Languages\UK\ under
  // the UK layout, else from the module folder.
  std::filesystem::path KeyboardLayoutFile();
  // A picture of the warning dialog (Skins\Warn\name).
  std::filesystem::path WarningPicture(std::u16string_view name) const;

  CXmlDocument& SkinDocument() { return skin_; }
  CXmlDocument& StringDocument() { return strings_; }
  CXmlDocument& ButtonDocument() { return buttons_; }

 private:
  std::filesystem::path UkFolder() const;

  std::filesystem::path moduleFolder_;
  CXmlDocument skin_;
  CXmlDocument strings_;
  CXmlDocument buttons_;
};

// The string file of a language code, below the module folder.
std::filesystem::path StringFilePath(const std::filesystem::path& moduleFolder, int languageCode);
