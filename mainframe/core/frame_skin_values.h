#pragma once
// Values of the main program's frame skin that are not pictures: the debug
// start switch and, for the main program's warning dialog, which picture
// section and which buttons a warning kind uses.

#include <string>
#include <string_view>
#include <vector>

class CXmlDocument;

// Section DEBUG of "FrameSkins.xml". With `enabled`, the program starts with
// the settings module of its own folder and shows `deviceName` as the
// current device; a switch to that device also takes the module from there.
struct FrameDebugSettings {
  bool enabled = false;
  std::u16string deviceName;
};

// DEBUG / DEBUG read as a decimal number (empty or non-numeric text is 0):
// nonzero turns the debug start on. DEBUG / DEBUG_NAME names the device.
FrameDebugSettings ReadFrameDebugSettings(CXmlDocument& frameSkins);

// What a button of the warning dialog ends it with.
constexpr int WARNING_CONFIRM = 1;
constexpr int WARNING_REFUSE = 2;

struct WarningButtonSpec {
  std::u16string_view key;  // key of section WARN_DLG in the button and string documents
  int result;               // WARNING_CONFIRM or WARNING_REFUSE
};

// The main program's warning dialog for one kind: its pictures come from the
// section "WARN_<kind>" of "FrameSkins.xml"; its answer buttons and the
// caption label from section WARN_DLG of "FrameButtons.xml", captioned from
// the same section and keys of "strings.xml".
struct FrameWarningLayout {
  std::u16string pictureSection;
  std::vector<WarningButtonSpec> buttons;
};

constexpr std::u16string_view FRAME_WARNING_BUTTON_SECTION = u"WARN_DLG";
constexpr std::u16string_view FRAME_WARNING_LABEL_KEY = u"TEXT_TITLE";

// Kinds 1 to 4 and 9 ask with BUTTON_OK and BUTTON_CANCEL, kind 5 with
// BUTTON_OK_2 and BUTTON_CANCEL_2; every other kind only tells, with BUTTON_OK_3.
FrameWarningLayout FrameWarningLayoutFor(int kind);
