/*
 * Writes a complete skin into a folder, which the settings tests then load in place of a real one.
 * It holds one-colour state pictures, a page mask with a white top-left corner, plain and shaped
 * warning pictures, and the XML files Skins.xml, Buttons.xml, KeyboardButtons.xml and an English
 * and a German Strings.xml. Button places come from the kPageButtons table and the grid formula in
 * KeyRect, and PageButtonRect and KeyRect hand the same rectangles back, so tests click and sample
 * colours exactly where the skin put each control. Each file is truncated on writing, so calling
 * Write again replaces any file a test damaged.
 */
#include "settings/tests/test_skin.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "framework/tests/test_pictures.h"

namespace test_skin {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// key is both the element name written to Buttons.xml and the name PageButtonRect searches for;
// toggle becomes the TRUE or FALSE field at the end of the layout value.
struct ButtonPlace {
  const char* key;
  RECT rect;
  bool toggle;
};

// The page's buttons. The profile buttons are toggles, as a radio group's are.
const ButtonPlace kPageButtons[] = {
    {"BUTTON_SETTING", {10, 30, 50, 50}, false},      {"BUTTON_MIN", {800, 10, 830, 30}, false},
    {"BUTTON_CLOSE", {840, 10, 870, 30}, false},      {"BUTTON_OK", {600, 370, 680, 400}, false},
    {"BUTTON_APPLY", {690, 370, 770, 400}, false},    {"BUTTON_CANCEL", {780, 370, 860, 400}, false},
    {"BUTTON_FUNC_TEXT", {10, 330, 210, 350}, false}, {"BUTTON_KEY_TEXT", {220, 330, 420, 350}, false},
    {"BUTTON_PROFILE_0", {60, 55, 160, 85}, true},    {"BUTTON_PROFILE_1", {170, 55, 270, 85}, true},
    {"BUTTON_PROFILE_2", {280, 55, 380, 85}, true},   {"BUTTON_PROFILE_3", {390, 55, 490, 85}, true},
    {"BUTTON_MACRO", {500, 55, 580, 85}, false},      {"BUTTON_LAUNCH", {590, 55, 670, 85}, false},
    {"BUTTON_BACKLIGHT", {680, 55, 760, 85}, false},  {"BUTTON_RESET", {770, 55, 850, 85}, false},
    {"BUTTON_EXPORT", {10, 370, 90, 400}, false},     {"BUTTON_IMPORT", {100, 370, 180, 400}, false},
    {"PROFILE_ICON", {860, 40, 890, 70}, false},
};

// Builds the comma list "0,left,top,width,height,tooltip,toggle". For example, BUTTON_APPLY at
// {690, 370, 770, 400} gives "0,690,370,80,30,BUTTON_APPLY,FALSE"; an empty tooltip leaves two
// commas side by side.
std::string Value(const RECT& r, const char* toolTip, bool toggle) {
  std::ostringstream out;
  out << "0," << r.left << ',' << r.top << ',' << r.right - r.left << ',' << r.bottom - r.top << ',' << toolTip << ','
      << (toggle ? "TRUE" : "FALSE");
  return out.str();
}

// Parent folders are created first, so a path under a not-yet-made Skins or Languages folder still
// gets written; binary mode keeps "\n" untranslated.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void WriteXml(const std::filesystem::path& path, const std::string& body) {
  WriteText(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SKIN>" + body + "</SKIN>\n");
}

// Fills the pixel list row by row at y * width + x, so for a width of 35 the pixel (3, 2) lands at
// index 73. The sizes are widened to size_t before multiplying.
void WritePicture(const std::filesystem::path& path, int width, int height,
                  const std::function<COLORREF(int x, int y)>& pixel) {
  std::vector<COLORREF> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
  const std::vector<std::byte> bytes = korvex::test::MakeBmpFile(width, height, pixels);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// One colour, except a black top row where no control sits: a picture whose
// rows all look alike leaves the picture helpers unsure of its row order,
// and they copy it whole for every cut.
void WriteSolid(const std::filesystem::path& path, int width, int height, COLORREF colour) {
  WritePicture(path, width, height, [colour](int, int y) { return y == 0 ? kBlack : colour; });
}

std::string Element(const std::string& key, const std::string& value) { return "<" + key + ">" + value + "</" + key + ">"; }

// The English and German files share one tree and differ only where t picks a text; LANG stays
// "US" in both, and texts such as OK, Makro and Export are the same in each.
std::string StringFile(bool german) {
  auto t = [german](const char* english, const char* deutsch) { return german ? deutsch : english; };
  return Element("GLOBAL", Element("LANG", "US")) +
         Element("MAIN", Element("OK", "OK") + Element("APPLY", t("Apply", "Anwenden")) +
                             Element("CANCEL", t("Cancel", "Abbrechen")) + Element("MACRO", "Makro") +
                             Element("LAUNCH", t("Launch", "Starten")) + Element("RESETPROFILE", t("Reset", "Zurücksetzen")) +
                             Element("EXPORT", "Export") + Element("IMPORT", "Import") + Element("PCMODE", "PC") +
                             Element("PROFILE", "P") + Element("LIGHTING", t("Lighting", "Beleuchtung"))) +
         Element("TOOLTIP", Element("BUTTON_APPLY", t("Apply the profile", "Profil anwenden"))) +
         Element("LANGUAGE", Element("ENGLISH", "English") + Element("CHINESE", "中文") + Element("GERMAN", "Deutsch") +
                                 Element("FRENCH", "Français") + Element("JAPANESE", "日本語") +
                                 Element("KOREAN", "한국어") + Element("CHINESE_TRADITIONAL", "繁體中文")) +
         Element("WARN_STRING", Element("WARNING", t("Warning", "Warnung")) + Element("YES", "Yes") + Element("NO", "No") +
                                    Element("OK", "OK") + Element("SAVE_CHANGE", "Save the changes?") +
                                    Element("LAYER_RESET", "Reset the profile?") + Element("MAXWARN", "Too many") +
                                    Element("DISABLE", "Disable the key?") + Element("DEFAULT1", "Back to default?"));
}

}  // namespace

// 23 keys per row, 35 pixels square on a 37-pixel pitch, rows 40 pixels apart from y 100. For key
// 70: 70 % 23 = 1 and 70 / 23 = 3, giving {47, 220, 82, 255}.
RECT KeyRect(int key) {
  const int left = 10 + (key % 23) * 37, top = 100 + (key / 23) * 40;
  return {left, top, left + 35, top + 35};
}

// Each narrow char of the table key is widened one by one, which matches only for ASCII names. An
// unknown key returns the empty rectangle {0, 0, 0, 0}.
RECT PageButtonRect(const std::wstring& layoutKey) {
  for (const ButtonPlace& place : kPageButtons)
    if (std::wstring(place.key, place.key + strlen(place.key)) == layoutKey) return place.rect;
  return {};
}

void Write(const std::filesystem::path& folder) {
  const std::filesystem::path skins = folder / "Skins";
  // Only the square of kMaskCorner pixels at the top left is white; the page test finds (5, 5)
  // outside the window region and (30, 5) inside.
  WritePicture(skins / "mask.bmp", kPageWidth, kPageHeight,
               [](int x, int y) { return x < kMaskCorner && y < kMaskCorner ? kWhite : kBlack; });
  WriteSolid(skins / "normal.bmp", kPageWidth, kPageHeight, kNormal);
  WriteSolid(skins / "over.bmp", kPageWidth, kPageHeight, kHover);
  WriteSolid(skins / "down.bmp", kPageWidth, kPageHeight, kPressed);
  WriteSolid(skins / "disable.bmp", kPageWidth, kPageHeight, kDisabled);
  WriteSolid(skins / "set.bmp", kPageWidth, kPageHeight, kAssigned);
  // The Enter key keeps its right half.
  WritePicture(skins / "EnterMask.bmp", 35, 35, [](int x, int) { return x < 17 ? kWhite : kBlack; });
  // The menu pictures are 18 pixels high, the row height the settings-menu test multiplies by 8.
  WriteSolid(skins / "Menu_normal.jpg", 120, 18, RGB(220, 220, 220));
  WriteSolid(skins / "Menu_over.jpg", 120, 18, RGB(120, 200, 255));

  const std::filesystem::path warn = skins / "Warn";
  WriteSolid(warn / "warn.bmp", kWarningWidth, kWarningHeight, kWarningBackground);
  WriteSolid(warn / "warn_over.bmp", kWarningWidth, kWarningHeight, kHover);
  WriteSolid(warn / "warn_down.bmp", kWarningWidth, kWarningHeight, kPressed);
  WriteSolid(warn / "shaped.bmp", kShapedWidth, kShapedHeight, kWarningBackground);
  WriteSolid(warn / "shaped_over.bmp", kShapedWidth, kShapedHeight, kHover);
  WriteSolid(warn / "shaped_down.bmp", kShapedWidth, kShapedHeight, kPressed);
  // White only in the kShapedCorner square at the top-right corner, mirroring the page mask's
  // corner on the other side.
  WritePicture(warn / "shaped_mask.bmp", kShapedWidth, kShapedHeight, [](int x, int y) {
    return x >= kShapedWidth - kShapedCorner && y < kShapedCorner ? kWhite : kBlack;
  });

  // WARN_0 and WARN_1 share this maskless set; only WARN_2 adds a mask, giving the one shaped
  // warning.
  const std::string plainWarning =
      Element("MAIN_NORMAL", "warn.bmp") + Element("MAIN_OVER", "warn_over.bmp") + Element("MAIN_DOWN", "warn_down.bmp");
  WriteXml(folder / "Skins.xml",
           Element("MAIN", Element("MAIN_MASK", "mask.bmp") + Element("MAIN_NORMAL", "normal.bmp") +
                               Element("MAIN_OVER", "over.bmp") + Element("MAIN_DOWN", "down.bmp") +
                               Element("MAIN_DISABLE", "disable.bmp") + Element("MAIN_SET", "set.bmp")) +
               Element("WARN_0", plainWarning) + Element("WARN_1", plainWarning) +
               Element("WARN_2", Element("MAIN_NORMAL", "shaped.bmp") + Element("MAIN_OVER", "shaped_over.bmp") +
                                     Element("MAIN_DOWN", "shaped_down.bmp") + Element("MAIN_MASK", "shaped_mask.bmp")));

  std::string page;
  // Every page button's tooltip field is its own element name.
  for (const ButtonPlace& place : kPageButtons) page += Element(place.key, Value(place.rect, place.key, place.toggle));
  // The exit button is written only into WARN_DLG; DISABLE_DLG gets just its two shaped buttons.
  const std::string exit = Element("BUTTON_EXIT", Value(kExitRect, "", false));
  WriteXml(folder / "Buttons.xml",
           Element("MAIN", page) +
               Element("WARN_DLG", Element("BUTTON_OK", Value(kYesRect, "", false)) +
                                       Element("BUTTON_CANCEL", Value(kNoRect, "", false)) +
                                       Element("BUTTON_OK_3", Value(kOkRect, "", false)) + exit) +
               Element("DISABLE_DLG", Element("BUTTON_OK", Value(kShapedYesRect, "", false)) +
                                          Element("BUTTON_CANCEL", Value(kShapedNoRect, "", false))));

  std::string keys;
  // Element names count from BUTTON_1 while KeyRect takes a zero-based index, so KeyRect(5) is the
  // place of BUTTON_6. The 111 keys fill rows 0 to 4, the last row only partly.
  for (int key = 0; key < 111; ++key)
    keys += Element("BUTTON_" + std::to_string(key + 1), Value(KeyRect(key), "", false));
  WriteXml(folder / "KeyboardButtons.xml", Element("KEYBOARD", keys));

  WriteXml(folder / "Strings.xml", StringFile(false));
  // The German strings go under Skins/Languages/GE, while the English ones sit at the skin
  // folder's top level.
  WriteXml(skins / "Languages" / "GE" / "Strings.xml", StringFile(true));
}

}  // namespace test_skin
