// What each warning kind shows.

#include "settings/core/warning_kinds.h"

#include <gtest/gtest.h>

namespace {

// The expected look of one kind. answers holds one "layoutKey/captionKey/result" string per shown
// answer, built the way Answers builds them.
struct KindCase {
  int kind;
  std::u16string section;
  std::u16string buttonSection;
  std::vector<std::u16string> answers;  // layout key / caption key / result
  std::u16string message;
  bool shaped;
};

// Only the first answerCount answers are flattened, so a notice's unused second slot never enters
// the comparison. The result is written as a single digit, which holds for results 1 and 2.
std::vector<std::u16string> Answers(const WarningLook& look) {
  std::vector<std::u16string> out;
  for (int i = 0; i < look.answerCount; ++i) {
    const WarningAnswer& a = look.answers[i];
    out.push_back(std::u16string(a.layoutKey) + u"/" + std::u16string(a.captionKey) + u"/" +
                  static_cast<char16_t>(u'0' + a.result));
  }
  return out;
}

TEST(WarningKinds, SectionButtonsAndMessageOfEveryKind) {
  const std::vector<std::u16string> yesNo = {u"BUTTON_OK/YES/1", u"BUTTON_CANCEL/NO/2"};
  const std::vector<std::u16string> ok = {u"BUTTON_OK_3/OK/1"};
  // Besides the kinds with messages of their own, -1, 0, 1 and 4 ask SAVE_CHANGE with yes and no.
  // Kinds 10, 12, 21 and 32 tell it with OK alone. Only kinds 8 and 9 use DISABLE_DLG, picture
  // section WARN_2 and the shaped look.
  const std::vector<KindCase> cases = {
      {-1, u"WARN_0", u"WARN_DLG", yesNo, u"SAVE_CHANGE", false},
      {0, u"WARN_0", u"WARN_DLG", yesNo, u"SAVE_CHANGE", false},
      {1, u"WARN_0", u"WARN_DLG", yesNo, u"SAVE_CHANGE", false},
      {2, u"WARN_0", u"WARN_DLG", yesNo, u"DEL_MACRO", false},
      {3, u"WARN_0", u"WARN_DLG", yesNo, u"DEL_SPECTRUM", false},
      {4, u"WARN_0", u"WARN_DLG", yesNo, u"SAVE_CHANGE", false},
      {5, u"WARN_0", u"WARN_DLG", yesNo, u"LAYER_RESET", false},
      {6, u"WARN_1", u"WARN_DLG", ok, u"MAXWARN", false},
      {7, u"WARN_1", u"WARN_DLG", ok, u"RECORD_OUTOFRANGE", false},
      {8, u"WARN_2", u"DISABLE_DLG", yesNo, u"DISABLE", true},
      {9, u"WARN_2", u"DISABLE_DLG", yesNo, u"DEFAULT1", true},
      {10, u"WARN_1", u"WARN_DLG", ok, u"SAVE_CHANGE", false},
      {12, u"WARN_1", u"WARN_DLG", ok, u"SAVE_CHANGE", false},
      {20, u"WARN_1", u"WARN_DLG", ok, u"WRITE_FAILED", false},
      {21, u"WARN_1", u"WARN_DLG", ok, u"SAVE_CHANGE", false},
      {30, u"WARN_0", u"WARN_DLG", yesNo, u"REPLACE_MACRO", false},
      {31, u"WARN_1", u"WARN_DLG", ok, u"MACRO_NAME_INVALID", false},
      {32, u"WARN_1", u"WARN_DLG", ok, u"SAVE_CHANGE", false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const WarningLook look = WarningLookFor(c.kind);
    EXPECT_EQ(WarningPictureSection(look), c.section);
    EXPECT_EQ(look.buttonSection, c.buttonSection);
    EXPECT_EQ(Answers(look), c.answers);
    EXPECT_EQ(look.messageKey, c.message);
    EXPECT_EQ(look.shaped, c.shaped);
  }
}

}  // namespace
