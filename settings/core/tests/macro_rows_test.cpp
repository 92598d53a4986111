// What a row of the event list shows for each kind of event, in the page's
// language and the user's keyboard layout.

#include "settings/core/macro_rows.h"

#include <gtest/gtest.h>

#include "settings/core/tests/macro_fixture.h"

namespace {

TEST(MacroRows, EachKindOfEventShowsItsIconNameAndValue) {
  MacroKeyNames keys;
  // The German string file gives the captions for milliseconds, the two movement axes and a wait
  // (DELAY_TIME), which the rows below pick up.
  CXmlDocument german = StringDocument(
      u"<MACRO_STRING><MS>ms</MS><X>X</X><Y>Y</Y><DELAY_TIME>Verz\u00f6gerung</DELAY_TIME></MACRO_STRING>");
  // The Japanese file has no DELAY_TIME, so its cases use only the milliseconds and
  // vertical-movement captions.
  CXmlDocument japanese = StringDocument(
      u"<MACRO_STRING><MS>\u30df\u30ea\u79d2</MS><X>\u6a2a</X><Y>\u7e26</Y></MACRO_STRING>");
  // With an empty string file every caption is missing, so the last case expects the fallback
  // words "Delay" and "ms".
  CXmlDocument none = StringDocument(u"");
  // Each case gives the string file to read, the event, and the icon, name, value and joined text
  // expected; a usage code the layout has no key for is named in hex, such as "0x67".
  const struct {
    const char* name;
    CXmlDocument* strings;
    tagMACRO_EVENT event;
    int icon;
    std::u16string rowName, value, text;
  } cases[] = {
      {"key press", &german, P(0x04, 20), MACRO_ICON_KEY_PRESS, u"A", u"20 ms", u"A  20 ms"},
      {"key release after 300 ms", &german, R(0x04, 300), MACRO_ICON_KEY_RELEASE, u"A", u"300 ms", u"A  300 ms"},
      {"a delay of 256 ms", &german, R(0x04, 256), MACRO_ICON_KEY_RELEASE, u"A", u"256 ms", u"A  256 ms"},
      {"the key right of P in the German layout", &german, P(0x2F, 5), MACRO_ICON_KEY_PRESS, u"\u00dc", u"5 ms",
       u"\u00dc  5 ms"},
      {"a table-named key", &german, P(0x28, 1), MACRO_ICON_KEY_PRESS, u"Enter", u"1 ms", u"Enter  1 ms"},
      {"a key without delay shows no value", &german, R(0x05, 0), MACRO_ICON_KEY_RELEASE, u"B", u"", u"B"},
      {"a usage code with no key in the layout", &german, P(0x67, 9), MACRO_ICON_KEY_PRESS, u"0x67", u"9 ms",
       u"0x67  9 ms"},
      {"left button press", &german, P(MACRO_MAP_LEFT_BUTTON, 0), MACRO_ICON_MOUSE_PRESS, u"LB", u"", u"LB"},
      {"middle button release", &german, R(MACRO_MAP_MIDDLE_BUTTON, 40), MACRO_ICON_MOUSE_RELEASE, u"MB",
       u"40 ms", u"MB  40 ms"},
      {"movement left", &german, R(MACRO_MAP_MOVE_X_NEGATIVE, 12), MACRO_ICON_MOVE_X, u"X", u"-12", u"X  -12"},
      {"movement down", &german, R(MACRO_MAP_MOVE_Y_POSITIVE, 7), MACRO_ICON_MOVE_Y, u"Y", u"7", u"Y  7"},
      {"movement up in Japanese", &japanese, R(MACRO_MAP_MOVE_Y_NEGATIVE, 7), MACRO_ICON_MOVE_Y, u"\u7e26", u"-7",
       u"\u7e26  -7"},
      {"a wait in German", &german, R(0, 1500), MACRO_ICON_NONE, u"Verz\u00f6gerung", u"1500 ms",
       u"Verz\u00f6gerung  1500 ms"},
      {"delay caption in Japanese", &japanese, P(0x04, 20), MACRO_ICON_KEY_PRESS, u"A", u"20 \u30df\u30ea\u79d2",
       u"A  20 \u30df\u30ea\u79d2"},
      {"captions missing from the string file", &none, R(0, 3), MACRO_ICON_NONE, u"Delay", u"3 ms", u"Delay  3 ms"},
  };
  for (const auto& c : cases) {
    // A new row builder for each case, because cases read different string files.
    CMacroRowTexts texts(keys.names, *c.strings);
    const MacroEventRow row = texts.RowOf(c.event);
    EXPECT_EQ(row.icon, c.icon) << c.name;
    EXPECT_EQ(Printable(row.name), Printable(c.rowName)) << c.name;
    EXPECT_EQ(Printable(row.value), Printable(c.value)) << c.name;
    // Text joins name and value with two spaces, as in "X  -12", and is the name alone when the
    // value is empty, as in the zero-delay key and the button press.
    EXPECT_EQ(Printable(row.Text()), Printable(c.text)) << c.name;
  }
}

}  // namespace
