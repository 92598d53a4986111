// The two labels under the keyboard: which key they describe as the pointer
// moves, and that they follow the profile, the language and an assignment.

#include "settings/core/keyboard_pointer.h"

#include "settings/core/function_catalogue.h"
#include "settings/core/page_messages.h"
#include "settings/core/tests/page_fixture.h"

namespace page_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;

// ---- Which key the pointer is on ----

struct PointerStep {
  enum Kind { Start, End, Move } kind;
  int key = -1;
  bool overKeyboard = false;
  int pointed = -1;  // the pointed key afterwards
};

TEST(KeyboardPointer, FollowsTheHoverAndKeepsAKeyOnlyInTheGapsOfTheKeyboard) {
  using S = PointerStep;
  const struct {
    const char* name;
    std::vector<PointerStep> steps;
  } cases[] = {
      {"over a key and off the keyboard", {{S::Start, 5, true, 5}, {S::End, 5, false, -1}}},
      {"across a gap to the neighbour",
       {{S::Start, 5, true, 5}, {S::End, 5, true, 5}, {S::Move, -1, true, 5}, {S::Start, 6, true, 6}}},
      {"out of a gap", {{S::Start, 5, true, 5}, {S::End, 5, true, 5}, {S::Move, -1, false, -1}}},
      {"a move off the keyboard while a key is hovered", {{S::Start, 5, true, 5}, {S::Move, -1, false, 5}}},
      {"a late end of an earlier hover", {{S::Start, 5, true, 5}, {S::Start, 6, true, 6}, {S::End, 5, false, 6}}},
      {"straight onto the neighbour", {{S::Start, 5, true, 5}, {S::End, 5, true, 5}, {S::Start, 6, true, 6},
                                       {S::End, 6, false, -1}, {S::Move, -1, true, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKeyboardPointer pointer;
    int before = -1;
    for (const PointerStep& step : c.steps) {
      const bool changed = step.kind == S::Start ? pointer.HoverStarted(step.key)
                           : step.kind == S::End ? pointer.HoverEnded(step.key, step.overKeyboard)
                                                 : pointer.Moved(step.overKeyboard);
      EXPECT_EQ(pointer.PointedKey(), step.pointed);
      EXPECT_EQ(changed, step.pointed != before);
      before = pointer.PointedKey();
    }
  }
}

// ---- The labels on the page ----

// The key index whose factory usage is `usage`.
int KeyOfUsage(uint8_t usage) {
  for (int key = 0; key < KEY_COUNT; ++key)
    if (keyboard::kDefaultKeyMap[keyboard::kKeyMatrixPosition[key]] == usage) return key;
  ADD_FAILURE() << "no key sends usage " << int(usage);
  return 0;
}

const int kQ = KeyOfUsage(20), kS = KeyOfUsage(22), kCapsLock = KeyOfUsage(57), kA = KeyOfUsage(4);

std::string StringFile(const std::string& sections) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<STRINGS>" + sections + "</STRINGS>\n";
}

tagKEY_ASSIGN Assign(uint8_t category, int32_t function, uint8_t keyNumber = 0) {
  tagKEY_ASSIGN assignment{};
  assignment.bySelFunc = category;
  assignment.byBtnFun = function;
  assignment.byKeyNumber = keyNumber;
  return assignment;
}

class KeyLabelsTest : public PageTest {
 protected:
  KeyLabelsTest() {
    view.recordLabels = true;
    korvex::testing::WriteFileBytes(
        module_ / "Strings.xml",
        StringFile("<FUNC_ADVANCE><DEFAULT>Default</DEFAULT></FUNC_ADVANCE><FUNC_STRING><PLAY_PAUSE>Play/Pause"
                   "</PLAY_PAUSE><MUTE>Mute</MUTE></FUNC_STRING><KEY_LABEL><OFF>off</OFF></KEY_LABEL>"));
    std::filesystem::create_directories(module_ / "Skins" / "Languages" / "GE");
    korvex::testing::WriteFileBytes(
        module_ / "Skins" / "Languages" / "GE" / "Strings.xml",
        StringFile("<FUNC_STRING><PLAY_PAUSE>Wiedergabe/Pause</PLAY_PAUSE><MUTE>Stumm</MUTE></FUNC_STRING>"));
    korvex::testing::WriteFileBytes(module_ / "table.xml",
                                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><KEYTABLE>"
                                    "<CODE_14>Caps Lock</CODE_14></KEYTABLE></root>\n");
    EditProfileFile(u"Profile 1", [](tagPROFILE_DATA& p) {
      p.keys[kQ] = Assign(KEY_CATEGORY_MEDIA, 452);
      p.keys[kS] = Assign(KEY_CATEGORY_LAUNCH, 384);
      CopyFixedText(p.keys[kS].launch, u"C:\\Windows\\notepad.exe");
      p.keys[kCapsLock] = Assign(KEY_CATEGORY_DISABLED, 467);
    });
    EditProfileFile(u"Profile 2", [](tagPROFILE_DATA& p) { p.keys[kQ] = Assign(KEY_CATEGORY_MEDIA, 451); });
  }
};

// The key under the pointer and what it does; a kept key in the gap between
// two keys; empty off the keyboard; only a change is shown.
TEST_F(KeyLabelsTest, NameTheKeyUnderThePointerAndWhatItDoes) {
  Start();
  EXPECT_THAT(startLog, Not(Contains(StartsWith("labels"))));

  page->OnKeyHover(kQ, true, true);
  page->OnKeyHover(kQ, false, true);  // into the gap towards S
  page->OnPointerMoved(true);
  page->OnKeyHover(kS, true, true);
  page->OnKeyHover(kS, false, false);  // off the keyboard
  page->OnKeyHover(kCapsLock, true, true);
  page->OnKeyHover(kCapsLock, false, true);
  page->OnPointerMoved(false);  // out of the gap
  page->OnKeyHover(kA, true, true);
  EXPECT_THAT(TakeLog(), ElementsAre("labels Q|\\u8594 Play/Pause", "labels S|\\u8594 notepad.exe", "labels |",
                                     "labels Caps Lock|\\u8594 off", "labels |", "labels A|\\u8594 Default"));
}

// The labels follow what changes under a resting pointer: the language, the
// keyboard's profile switch, the PC mode and the lighting view (no key to
// describe in either).
TEST_F(KeyLabelsTest, FollowTheLanguageTheProfileAndTheView) {
  editors.available = true;
  Start();
  page->OnKeyHover(kQ, true, true);
  page->OnMenuChoice(10103);  // German
  page->OnServiceProfileIndex(2);
  page->OnServiceProfileIndex(0);
  page->OnServiceProfileIndex(2);
  page->OnButton(PageButton::Backlight);
  page->OnButton(PageButton::Backlight);
  Log labels;
  for (const std::string& line : TakeLog())
    if (line.rfind("labels", 0) == 0) labels.push_back(line);
  EXPECT_THAT(labels, ElementsAre("labels Q|\\u8594 Play/Pause", "labels Q|\\u8594 Wiedergabe/Pause",
                                  "labels Q|\\u8594 Stumm", "labels |", "labels Q|\\u8594 Stumm", "labels |",
                                  "labels Q|\\u8594 Stumm"));
}

// While the key's assignment dialog is open the labels describe that key
// when the pointer is on no other, and they show its new function once the
// dialog reports it; they empty when the dialog closes.
TEST_F(KeyLabelsTest, DescribeTheKeyBeingAssignedUntilItsDialogCloses) {
  editors.available = true;
  Start();
  page->OnKeyHover(kA, true, true);
  page->OnKeyButton(kA);
  page->OnKeyHover(kA, false, false);  // the dialog opened over the key
  page->OnKeyHover(kQ, true, true);    // a key beside the dialog
  page->OnKeyHover(kQ, false, false);
  editors.openedAssignment->bySelFunc = KEY_CATEGORY_MEDIA;
  editors.openedAssignment->byBtnFun = 451;
  page->OnKeyAssigned(KEY_ASSIGNED_DONE);
  page->SetDialogOpen(false);
  EXPECT_THAT(TakeLog(), ElementsAre("labels A|\\u8594 Default", "key " + std::to_string(kA) + " usage 0x4",
                                     "labels Q|\\u8594 Play/Pause", "labels A|\\u8594 Default", "mark " +
                                     std::to_string(kA) + " 1", "labels A|\\u8594 Mute", "labels |"));
}

}  // namespace
}  // namespace page_test
