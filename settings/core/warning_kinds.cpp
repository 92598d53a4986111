/*
 * Maps a warning kind to its look through three builders. Questions show yes and no on WARN_DLG
 * with WARN_0 pictures. Notices show a single OK on WARN_DLG with WARN_1 pictures. Shaped
 * questions use DISABLE_DLG and WARN_2.
 */
#include "settings/core/warning_kinds.h"

#include "store/number_text.h"

namespace {

constexpr WarningAnswer kYes{u"BUTTON_OK", u"YES", WARNING_CONFIRMED};
constexpr WarningAnswer kNo{u"BUTTON_CANCEL", u"NO", WARNING_REFUSED};
constexpr WarningAnswer kOk{u"BUTTON_OK_3", u"OK", WARNING_CONFIRMED};

constexpr WarningLook Question(std::u16string_view message) {
  return {0, u"WARN_DLG", {kYes, kNo}, 2, message, false};
}
constexpr WarningLook Notice(std::u16string_view message) {
  // Both slots hold kOk only to fill the array; answerCount 1 shows just the first.
  return {1, u"WARN_DLG", {kOk, kOk}, 1, message, false};
}
constexpr WarningLook ShapedQuestion(std::u16string_view message) {
  return {2, u"DISABLE_DLG", {kYes, kNo}, 2, message, true};
}

}  // namespace

WarningLook WarningLookFor(int kind) {
  switch (kind) {
    case 2:
      return Question(u"DEL_MACRO");
    case 3:
      return Question(u"DEL_SPECTRUM");
    case 5:
      return Question(u"LAYER_RESET");
    case 6:
      return Notice(u"MAXWARN");
    case 7:
      return Notice(u"RECORD_OUTOFRANGE");
    case 8:
      return ShapedQuestion(u"DISABLE");
    case 9:
      return ShapedQuestion(u"DEFAULT1");
    case WARNING_WRITE_FAILED:
      return Notice(u"WRITE_FAILED");
    case WARNING_REPLACE_MACRO:
      return Question(u"REPLACE_MACRO");
    case WARNING_MACRO_NAME:
      return Notice(u"MACRO_NAME_INVALID");
    default:
      // 0, 1, 4 and any kind below ask to save changes; 10 and above tell it.
      return kind >= 10 ? Notice(u"SAVE_CHANGE") : Question(u"SAVE_CHANGE");
  }
}

// The section number is written in decimal: a shaped question's 2 gives "WARN_2".
std::u16string WarningPictureSection(const WarningLook& look) { return u"WARN_" + FormatDecimal(look.pictureSection); }
