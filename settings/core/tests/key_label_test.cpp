// What a key does (its mark on the page) and the texts of the two labels.

#include "settings/core/key_label.h"

#include <gtest/gtest.h>

#include "settings/core/key_effect.h"
#include "settings/core/tests/fake_keyboard_layout.h"
#include "store/fixed_text.h"
#include "tests/support/temp_folder.h"

namespace {

tagKEY_ASSIGN Assign(int category, int function, int keyNumber = 0, std::u16string_view launch = {},
                     std::u16string_view macro = {}) {
  tagKEY_ASSIGN a{};
  a.bySelFunc = static_cast<uint8_t>(category);
  a.byBtnFun = function;
  a.byKeyNumber = static_cast<uint8_t>(keyNumber);
  CopyFixedText(a.launch, launch);
  CopyFixedText(a.MacroName, macro);
  return a;
}


TEST(KeyEffect, TheMarkShowsWhatTheKeyDoes) {
  const struct {
    tagKEY_ASSIGN assignment;
    KeyMark mark;
  } cases[] = {
      {Assign(0, 0), KeyMark::Default},
      {Assign(0, 452), KeyMark::Default},       // category 0 keeps the factory function
      {Assign(86, 0, 20), KeyMark::Default},    // reset, reopened: does nothing on the keyboard
      {Assign(86, 465, 0), KeyMark::Default},   // a single key without a key
      {Assign(83, 257), KeyMark::Default},      // profile switches have no key map byte
      {Assign(84, 0, 0, u"C:\\n.exe"), KeyMark::Default},  // a launch category without its code
      {Assign(87, 0), KeyMark::Default},        // a media category without a function
      {Assign(82, 0, 0, {}, u"m"), KeyMark::Default},
      {Assign(84, 384), KeyMark::Assigned},     // reports to the host even before a program is chosen
      {Assign(86, 465, 4), KeyMark::Assigned},
      {Assign(87, 465, 4), KeyMark::Assigned},  // media page over a captured key still sends it
      {Assign(87, 452), KeyMark::Assigned},
      {Assign(84, 384, 0, u"C:\\n.exe"), KeyMark::Assigned},
      {Assign(82, 512, 0, {}, u"m"), KeyMark::Assigned},
      {Assign(88, 0x1E1), KeyMark::Assigned},   // show desktop: performed by the host
      {Assign(81, 467), KeyMark::Disabled},
      {Assign(81, 0), KeyMark::Disabled},       // category 81 always reads as disabled
      {Assign(86, 467), KeyMark::Disabled},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyMarkOf(c.assignment), c.mark)
        << int(c.assignment.bySelFunc) << "/" << c.assignment.byBtnFun << "/" << int(c.assignment.byKeyNumber);
  }
}

TEST(KeyLabel, KeyNameAndWhatItDoesInThePagesLanguage) {
  korvex::testing::TempFolder folder;
  CXmlDocument::WriteTextFile(folder / "table.xml", u"<?xml version=\"1.0\" encoding=\"utf-16\"?><root><KEYTABLE>"
                                                    u"<CODE_14>Caps Lock</CODE_14></KEYTABLE></root>");
  CFakeKeyboardLayout layout;
  CKeyNames names(layout, folder / "table.xml");
  CXmlDocument german = StringDocument(
      u"<FUNC_ADVANCE><DEFAULT>Standard</DEFAULT></FUNC_ADVANCE>"
      u"<FUNC_STRING><PLAY_PAUSE>Wiedergabe/Pause</PLAY_PAUSE><LAUNCH_PROGRAM_FUNC>Programm starten"
      u"</LAUNCH_PROGRAM_FUNC><MACRO>Makro</MACRO></FUNC_STRING><KEY_LABEL><OFF>aus</OFF></KEY_LABEL>");
  const struct {
    uint8_t keyUsage;
    tagKEY_ASSIGN assignment;
    std::string key, function, line;
  } cases[] = {
      {20, Assign(87, 452), "Q", "Wiedergabe/Pause", "Q \\u8594 Wiedergabe/Pause"},
      {22, Assign(84, 384, 0, u"C:\\Windows\\notepad.exe"), "S", "notepad.exe", "S \\u8594 notepad.exe"},
      {57, Assign(81, 467), "Caps Lock", "aus", "Caps Lock \\u8594 aus"},
      {28, Assign(86, 465, 47), "Z", "\\u220", "Z \\u8594 \\u220"},  // German layout: Y position, Ü
      {4, Assign(0, 0), "A", "Standard", "A \\u8594 Standard"},
      {4, Assign(86, 0, 20), "A", "Standard", "A \\u8594 Standard"},
      {5, Assign(82, 512, 0, {}, u"Combo"), "B", "Combo", "B \\u8594 Combo"},
      {5, Assign(82, 512), "B", "Makro", "B \\u8594 Makro"},
      {6, Assign(84, 384), "C", "Programm starten", "C \\u8594 Programm starten"},
      {7, Assign(88, 0x1E1), "D", "", "D"},  // a function the document has no text for
  };
  for (const auto& c : cases) {
    const KeyLabelTexts texts = KeyLabelFor(names, german, c.keyUsage, c.assignment);
    EXPECT_EQ(Printable(texts.key), c.key) << c.line;
    EXPECT_EQ(Printable(texts.function), c.function) << c.line;
    EXPECT_EQ(Printable(texts.Line()), c.line);
  }
}

}  // namespace
