#pragma once
// What each kind of warning shows: its pictures' section, its answer buttons,
// its message and whether it is the shaped, fixed variant.
//
// Every kind has the title WARN_STRING/WARNING and the exit button
// WARN_DLG/BUTTON_EXIT, which answers "refused".

#include <array>
#include <string>
#include <string_view>

// The dialog's answers.
constexpr int WARNING_CONFIRMED = 1;
constexpr int WARNING_REFUSED = 2;

// The kinds the settings page asks.
constexpr int WARNING_SAVE_CHANGES = 1;
constexpr int WARNING_RESET_PROFILE = 5;
// A notice: a write failed, so nothing was saved or sent to the keyboard.
constexpr int WARNING_WRITE_FAILED = 20;
// The macro editor's questions and notices.
constexpr int WARNING_DELETE_MACRO = 2;
constexpr int WARNING_MACRO_FULL = 6;
// Saving under the name of another macro would replace that macro's file.
constexpr int WARNING_REPLACE_MACRO = 30;
// The name box holds a name that cannot be a file name.
constexpr int WARNING_MACRO_NAME = 31;

struct WarningAnswer {
  std::u16string_view layoutKey;   // key in the kind's button section
  std::u16string_view captionKey;  // WARN_STRING/<key>
  int result;
};

struct WarningLook {
  int pictureSection;                 // the pictures come from Skins.xml WARN_<n>
  std::u16string_view buttonSection;  // Buttons.xml section of the answers
  std::array<WarningAnswer, 2> answers;
  int answerCount;
  std::u16string_view messageKey;     // WARN_STRING/<key>
  // Kinds 8 and 9: cut to a mask, title in red over the picture, not draggable.
  bool shaped;
};

WarningLook WarningLookFor(int kind);

// "WARN_<n>".
std::u16string WarningPictureSection(const WarningLook& look);
