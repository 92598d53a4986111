/*
 * Reads the main program's skin documents and applies the mask picture to the main window. Load
 * reads the skin and button documents from a folder ending in a separator, and it must run before
 * ApplyFrameSkin, which reads BASE / BK_MASK and the debug settings from the skin document.
 * Strings reads strings.xml lazily, from the module folder passed at the first use that finds
 * text. CaptionFont hands the string document and that file's path to the caption-font reader.
 */
#include "mainframe/frame_skin.h"

#include "framework/bitmap_region.h"
#include "framework/picture_loader.h"
#include "controls/core/caption_font_source.h"
#include "xml/wide_text.h"

namespace {

using korvex::Wide;

std::filesystem::path PathOf(const std::wstring& text) { return std::filesystem::path(text); }

}  // namespace

void CFrameSkin::Load(const std::wstring& folder) {
  // The file names are appended directly, so folder must already end with a separator.
  skins_.LoadFile(PathOf(folder + L"FrameSkins.xml"));
  buttons_.LoadFile(PathOf(folder + L"FrameButtons.xml"));
}

CXmlDocument& CFrameSkin::Strings(const std::wstring& moduleFolder) {
  // The file is read only while the document holds no text. Once loaded, later calls with another
  // module folder return the same document.
  if (strings_.GetText().empty()) strings_.LoadFile(PathOf(moduleFolder + L"strings.xml"));
  return strings_;
}

// The face comes back as UTF-16 and is widened for the platform's font calls; the height is passed
// through unchanged.
korvex::ButtonCaptionFont CFrameSkin::CaptionFont(const std::wstring& moduleFolder) {
  // The frame's buttons default to the platform's face at 14 pixels.
  const korvex::controls::CaptionFont font =
      korvex::controls::ReadCaptionFont(strings_, PathOf(moduleFolder + L"strings.xml"), {u"", 14});
  return {Wide(font.face), font.height};
}

FrameDebugSettings ApplyFrameSkin(HWND window, CFrameSkin& skin, const std::wstring& moduleFolder) {
  const std::wstring mask = moduleFolder + L"skins\\" + Wide(GetXmlValue(skin.Skins(), u"BASE", u"BK_MASK"));
  korvex::CBitmap picture;
  // The size is that of the picture and is used only when a picture was loaded.
  const SIZE size = korvex::LoadPictureFile(mask.c_str(), picture);
  if (picture) {
    // The window is shaped only when BitmapToRegion yields a region, and the region is moved into
    // SetWindowShape.
    if (korvex::CRegion region = korvex::BitmapToRegion(picture)) korvex::SetWindowShape(window, std::move(region));
    // The window is moved to (0, 0) and sized to the picture, keeping its place in the z-order and
    // its activation state.
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The debug settings are read whether or not the mask loaded.
  return ReadFrameDebugSettings(skin.Skins());
}
