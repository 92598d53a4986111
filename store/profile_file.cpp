/*
 * Reads and writes one profile's key assignments and lighting as an XML file, either as
 * <dataFolder>/Profiles/<name>.profile or, when a folder is given, in that folder. Both directions
 * walk the same two field lists, ForEachKeyField and ForEachLightingField, passing either an
 * XmlFieldWriter or an XmlChildFieldReader as the visitor, so the fields are read in the same
 * order they are written. The written file holds ButtonSet with one Button_<n> element per key,
 * followed by Lighting. Reading skips any of these elements that is missing and leaves the
 * matching fields of the profile as they were.
 */
#include "store/profile_file.h"

#include <string>

#include "store/data_file_path.h"
#include "store/xml_fields.h"

namespace {

using korvex::XmlChildFieldReader;
using korvex::XmlFieldWriter;

// The children of Button_<key>, in file order.
template <class Profile, class Visit>
void ForEachKeyField(Profile& profile, int key, Visit& visit) {
  // The caller's loop bounds key to 0..KEY_COUNT-1. The key's colour is not part of its
  // assignment: it comes from the first colour set at the same index, so only colorSets[0] is
  // written to or read from this file.
  auto& assign = profile.keys[key];
  visit(u"bySelFunc", assign.bySelFunc);
  visit(u"byBtnFun", assign.byBtnFun);
  visit(u"launch", assign.launch);
  visit(u"MacroName", assign.MacroName);
  visit(u"repeatTime", assign.repeatTime);
  visit(u"byKeyNumber", assign.byKeyNumber);
  visit(u"coLightRGB", profile.colorSets[0].colors[key]);
}

// The children of Lighting, in file order.
template <class Lighting, class Visit>
void ForEachLightingField(Lighting& lighting, Visit& visit) {
  visit(u"byLightEffect", lighting.byLightEffect);
  visit(u"byLightEffectDirect", lighting.byLightEffectDirect);
  visit(u"byLightBright", lighting.byLightBright);
  visit(u"byLightSpeed", lighting.byLightSpeed);
  visit(u"byLightColorType", lighting.byLightColorType);
  visit(u"byLightRGBNUM", lighting.byLightRGBNUM);
  visit(u"byLightColor", lighting.byLightColor);
  visit(u"bKeyColorType", lighting.bKeyColorType);
  visit(u"bySingleKeyColor", lighting.bySingleKeyColor);
  visit(u"byAllKeyColor", lighting.byAllKeyColor);
}

// For example, key 12 gives the element name "Button_12".
std::u16string ButtonElementName(int key) { return u"Button_" + FormatDecimal(key); }

bool ProfilePath(const std::filesystem::path& dataFolder, std::u16string_view name,
                 const std::filesystem::path& folder, std::filesystem::path& path) {
  // With an empty folder the path is dataFolder/Profiles/<name>.profile. With a folder given it is
  // folder/<name>.profile, and the name may then be empty. The result is false when no usable path
  // can be built, for example for an empty name or a device name in the data folder.
  return korvex::BuildDataFilePath(dataFolder, u"Profiles", name, u".profile", folder, path);
}

}  // namespace

bool WriteProfileFile(const std::filesystem::path& dataFolder, std::u16string_view name,
                      const tagPROFILE_DATA& profile, const std::filesystem::path& folder) {
  std::filesystem::path path;
  if (!ProfilePath(dataFolder, name, folder, path)) return false;

  CXmlDocument doc;
  korvex::OpenStoreDocumentForWriting(doc, path);
  XmlFieldWriter write{doc};

  korvex::EnterOrAddElement(doc, u"ButtonSet");
  for (int key = 0; key < KEY_COUNT; ++key) {
    korvex::EnterOrAddElement(doc, ButtonElementName(key));
    ForEachKeyField(profile, key, write);
    // Each Button_<n> element must be left before the next key; otherwise the next element would
    // nest inside it instead of sitting beside it under ButtonSet.
    doc.LeaveElement();
  }
  // Leaving ButtonSet here makes Lighting its sibling rather than its child.
  doc.LeaveElement();

  korvex::EnterOrAddElement(doc, u"Lighting");
  ForEachLightingField(profile.lighting, write);

  // SaveFile runs before write.ok is checked, so the document is saved even when a field failed to
  // write. A failure of either one makes the result false.
  return doc.SaveFile(path) && write.ok;
}

bool ReadProfileFile(const std::filesystem::path& dataFolder, std::u16string_view name,
                     tagPROFILE_DATA& profile, const std::filesystem::path& folder) {
  std::filesystem::path path;
  if (!ProfilePath(dataFolder, name, folder, path)) return false;

  CXmlDocument doc;
  // A missing or unreadable file returns false before any field of the profile is touched.
  if (!doc.LoadFile(path)) return false;
  XmlChildFieldReader read{doc};

  if (doc.FindChildElement(u"ButtonSet")) {
    doc.EnterElement();
    for (int key = 0; key < KEY_COUNT; ++key) {
      // A missing Button_<n> element leaves that key's assignment and colour unchanged, and the
      // loop goes on to the next key.
      if (!doc.FindChildElement(ButtonElementName(key))) continue;
      doc.EnterElement();
      ForEachKeyField(profile, key, read);
      doc.LeaveElement();
    }
    doc.LeaveElement();
  }
  if (doc.FindChildElement(u"Lighting")) {
    doc.EnterElement();
    ForEachLightingField(profile.lighting, read);
  }

  // The file is saved back in the encoding it was read in, which writes
  // nothing when it already holds those bytes; a failure here does not undo
  // the read.
  doc.SaveFile(path);
  // The result is true whenever the file loaded, even if none of the expected elements were found.
  return true;
}
