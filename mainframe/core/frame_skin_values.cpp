/*
 * Reads the debug start switch and device name from the frame skin document, and works out the
 * picture section and answer buttons for a warning kind. Both functions are plain lookups that
 * keep no state between calls.
 */
#include "mainframe/core/frame_skin_values.h"

#include "store/number_text.h"
#include "xml/xml_document.h"

FrameDebugSettings ReadFrameDebugSettings(CXmlDocument& frameSkins) {
  FrameDebugSettings settings;
  settings.enabled = ParseDecimal(GetXmlValue(frameSkins, u"DEBUG", u"DEBUG")) != 0;
  settings.deviceName = GetXmlValue(frameSkins, u"DEBUG", u"DEBUG_NAME");
  return settings;
}

FrameWarningLayout FrameWarningLayoutFor(int kind) {
  FrameWarningLayout layout;
  // Kind 12, for example, takes its pictures from section WARN_12 and its buttons from the default
  // case.
  layout.pictureSection = u"WARN_" + FormatDecimal(kind);
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
      layout.buttons = {{u"BUTTON_OK", WARNING_CONFIRM}, {u"BUTTON_CANCEL", WARNING_REFUSE}};
      break;
    case 5:
      layout.buttons = {{u"BUTTON_OK_2", WARNING_CONFIRM}, {u"BUTTON_CANCEL_2", WARNING_REFUSE}};
      break;
    default:
      layout.buttons = {{u"BUTTON_OK_3", WARNING_CONFIRM}};
      break;
  }
  return layout;
}
