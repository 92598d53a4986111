#pragma once
// The main program's own skin: "FrameSkins.xml" (the window's mask picture,
// the debug start, the warning pictures) and "FrameButtons.xml" (the warning
// dialog's rectangles), read once from the program's folder at start-up, and
// "strings.xml" (button captions and their font), read on first use from the
// module folder of that moment, which is the current device's folder after a
// device switch.

#include <windows.h>

#include <string>

#include "controls/caption_font.h"
#include "mainframe/core/frame_skin_values.h"
#include "xml/xml_document.h"

class CFrameSkin {
 public:
  // Reads folder + "FrameSkins.xml" and folder + "FrameButtons.xml"; a file
  // that cannot be read leaves its document empty.
  void Load(const std::wstring& folder);

  CXmlDocument& Skins() { return skins_; }
  CXmlDocument& Buttons() { return buttons_; }
  // The string document, read from moduleFolder + "strings.xml" while it
  // holds no text (a failed read is tried again at the next use).
  CXmlDocument& Strings(const std::wstring& moduleFolder);
  // GLOBAL / FONT and GLOBAL / SIZE of the string document, each where it is
  // not empty; else the platform's default face and 14 pixels.
  korvex::ButtonCaptionFont CaptionFont(const std::wstring& moduleFolder);

 private:
  CXmlDocument skins_;
  CXmlDocument buttons_;
  CXmlDocument strings_;
};

// Shapes and sizes `window` by the mask picture moduleFolder + "skins\" +
// BASE / BK_MASK (every pixel that is not pure white is inside; no region, no
// shape, and nothing is said), places it at (0, 0), and returns the debug
// start settings. Without a mask picture the window keeps its size.
FrameDebugSettings ApplyFrameSkin(HWND window, CFrameSkin& skin, const std::wstring& moduleFolder);
