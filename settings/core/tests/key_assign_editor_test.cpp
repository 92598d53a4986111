// The key assignment dialog's editing rules: what each page, capture, choice,
// reset, OK and Cancel write.

#include "settings/core/key_assign_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/core/tests/fake_keyboard_layout.h"
#include "store/fixed_text.h"
#include "tests/support/temp_folder.h"

namespace {

using korvex::testing::TempFolder;


// One thing the user does in the dialog.
struct Step {
  // kind selects the editor call the test loop makes. value carries the page, virtual key, media
  // code or usage, flags carries the input flags, and path carries the program path or the macro
  // name.
  enum Kind { Page, Input, Media, Program, ChooseKey, Reset, Macro } kind;
  int value = 0;
  int flags = 0;
  std::u16string path = {};
};

Step Page(KeyAssignPage page) { return {Step::Page, page}; }
Step Press(int virtualKey, int flags = 0) { return {Step::Input, virtualKey, flags}; }
// Release sets 0x80 in the flags. The held-key cases rely on this bit to tell a release from a
// repeated press.
Step Release(int virtualKey, int flags = 0) { return {Step::Input, virtualKey, flags | 0x80}; }
Step Media(int code) { return {Step::Media, code}; }
Step Program(std::u16string path) { return {Step::Program, 0, 0, std::move(path)}; }
// Listed passes a usage to ChooseKey rather than a virtual key. For example, Listed(104) is
// expected to show the caption F13.
Step Listed(int usage) { return {Step::ChooseKey, usage}; }
Step ResetStep() { return {Step::Reset}; }
Step Macro(std::u16string name) { return {Step::Macro, 0, 0, std::move(name)}; }

// The three numbers are the category, function and key number in that order, so a case's {86, 465,
// 4} means category 86, function 465, key number 4.
struct Entry {
  int category = 0, function = 0, keyNumber = 0;
  std::u16string launch = {}, macro = {};
};

// Builds a whole record. repeatTime and the last reserved byte get fixed nonzero values, so the
// memcmp checks catch any write outside the compared fields, including one that zeroes the record.
tagKEY_ASSIGN MakeAssign(const Entry& e) {
  tagKEY_ASSIGN a{};
  a.bySelFunc = static_cast<uint8_t>(e.category);
  a.byBtnFun = e.function;
  a.byKeyNumber = static_cast<uint8_t>(e.keyNumber);
  a.repeatTime = 7;
  a.reserved[239] = 0x5A;
  CopyFixedText(a.launch, e.launch);
  CopyFixedText(a.MacroName, e.macro);
  return a;
}

class KeyAssignEditorTest : public ::testing::Test {
 protected:
  // Members are built in declaration order. folder_ must exist before WriteTable runs inside
  // names_'s initializer, layout_ before names_, and strings_ before editor_.
  KeyAssignEditorTest() : names_(layout_, WriteTable()), editor_(names_, strings_) {}

  std::filesystem::path WriteTable() {
    const auto file = folder_ / "table.xml";
    // The cases' captions "F13" and "Caps Lock" come only from these two table entries.
    CXmlDocument::WriteTextFile(file, u"<?xml version=\"1.0\" encoding=\"utf-16\"?><root><KEYTABLE>"
                                      u"<CODE_7c>F13</CODE_7c><CODE_14>Caps Lock</CODE_14>"
                                      u"</KEYTABLE></root>");
    return file;
  }

  TempFolder folder_;
  CFakeKeyboardLayout layout_;
  CKeyNames names_;
  // Only these four function texts exist, so a media caption for any other code comes out empty.
  CXmlDocument strings_ = StringDocument(
      u"<FUNC_STRING><PLAY_PAUSE>Play/Pause</PLAY_PAUSE><FORWARD>Browser forward</FORWARD>"
      u"<MEDIAPLAYER>Media player</MEDIAPLAYER><VOLUMN_UP>Volume up</VOLUMN_UP></FUNC_STRING>");
  CKeyAssignEditor editor_;
};

TEST_F(KeyAssignEditorTest, WhatEachActionWritesIntoTheWorkingCopy) {
  // This path is meant to be too long for the launch field. The refusal case expects the record to
  // stay exactly as it started.
  const std::u16string tooLong(520, u'x');
  // Each case starts from an entry and replays its steps. It then checks the working copy against
  // the expected entry, plus the page shown and the three captions. An empty caption means nothing
  // is shown.
  const struct {
    const char* name;
    Entry start;
    std::vector<Step> steps;
    Entry expected;
    KeyAssignPage page;
    std::string keyCaption, mediaCaption, programCaption;
  } cases[] = {
      {"held key captured once, release changes nothing", {}, {Press(65), Press(65), Press(65), Release(65)},
       {86, 465, 4}, KA_PAGE_SINGLEKEY, "A", "", ""},
      {"a second press after the release is a capture", {}, {Press(65), Release(65), Press(66)},
       {86, 465, 5}, KA_PAGE_SINGLEKEY, "B", "", ""},
      {"German layout: the key right of P", {}, {Press(186)}, {86, 465, 47}, KA_PAGE_SINGLEKEY, "\\u220", "", ""},
      {"volume and media transport keys change nothing", {}, {Press(173), Press(175), Press(179), Press(205)},
       {}, KA_PAGE_SINGLEKEY, "", "", ""},
      {"a media key between presses does not count as a release", {}, {Press(65), Press(174), Press(65)},
       {86, 465, 4}, KA_PAGE_SINGLEKEY, "A", "", ""},
      {"mouse buttons never become a key", {}, {Press(513), Release(514), Press(516), Press(519), Press(1)},
       {}, KA_PAGE_SINGLEKEY, "", "", ""},
      {"a key without a usage code is not captured", {}, {Press(7)}, {}, KA_PAGE_SINGLEKEY, "", "", ""},
      {"no capture on another page", {}, {Page(KA_PAGE_MEDIAKEY), Press(65)}, {}, KA_PAGE_MEDIAKEY, "", "", ""},
      {"reset keeps key number, path and macro name",
       {87, 452, 20, u"C:\\x.exe", u"m1"}, {ResetStep()}, {0, 0, 20, u"C:\\x.exe", u"m1"},
       KA_PAGE_SINGLEKEY, "", "", ""},
      {"categories 81/83/85/88 without a key number open unchanged", {83, 257}, {}, {83, 257},
       KA_PAGE_SINGLEKEY, "", "", ""},
      {"... with a key number the single-key page makes them 86", {85, 417, 9}, {}, {86, 417, 9},
       KA_PAGE_SINGLEKEY, "", "", ""},
      {"reopening a reset key with a key number gives 86 and code 0", {0, 0, 20}, {}, {86, 0, 20},
       KA_PAGE_SINGLEKEY, "", "", ""},
      {"media page over a captured key keeps code 465", {86, 465, 4}, {Page(KA_PAGE_MEDIAKEY)}, {87, 465, 4},
       KA_PAGE_MEDIAKEY, "A", "", ""},
      {"media page without a code keeps the category", {0, 0}, {Page(KA_PAGE_MEDIAKEY)}, {0, 0},
       KA_PAGE_MEDIAKEY, "", "", ""},
      {"launch page without a path keeps the category", {86, 465, 4}, {Page(KA_PAGE_LAUNCH)}, {86, 465, 4},
       KA_PAGE_LAUNCH, "A", "", ""},
      {"launch page with a path makes it a launch", {86, 465, 4, u"C:\\a\\b.exe"}, {Page(KA_PAGE_LAUNCH)},
       {84, 465, 4, u"C:\\a\\b.exe"}, KA_PAGE_LAUNCH, "A", "", ""},
      {"the last media item", {}, {Page(KA_PAGE_MEDIAKEY), Media(488)}, {87, 488}, KA_PAGE_MEDIAKEY, "",
       "Browser forward", ""},
      {"a code the media menu does not offer is ignored", {}, {Page(KA_PAGE_MEDIAKEY), Media(257)}, {},
       KA_PAGE_MEDIAKEY, "", "", ""},
      {"a program", {}, {Page(KA_PAGE_LAUNCH), Program(u"C:\\Windows\\notepad.exe")},
       {84, 384, 0, u"C:\\Windows\\notepad.exe"}, KA_PAGE_LAUNCH, "", "", "notepad.exe"},
      {"a path that does not fit is refused", {}, {Page(KA_PAGE_LAUNCH), Program(tooLong)}, {}, KA_PAGE_LAUNCH,
       "", "", ""},
      {"a key from the list is stored as its capture", {87, 452}, {Listed(104)}, {86, 465, 104},
       KA_PAGE_MEDIAKEY, "F13", "Play/Pause", ""},
      {"after a list choice the same key can be captured again", {}, {Press(20), Listed(104), Press(20)},
       {86, 465, 57}, KA_PAGE_SINGLEKEY, "Caps Lock", "", ""},
      {"a listed media code is named by its function", {}, {Listed(0xA7)}, {86, 465, 0xA7},
       KA_PAGE_SINGLEKEY, "Play/Pause", "", ""},
      {"opening a media key shows its name", {87, 449}, {}, {87, 449}, KA_PAGE_MEDIAKEY, "", "Volume up", ""},
      {"opening a launch key shows the file name", {84, 384, 0, u"D:/tools/run.cmd"}, {},
       {84, 384, 0, u"D:/tools/run.cmd"}, KA_PAGE_LAUNCH, "", "", "run.cmd"},
      {"opening a macro key shows the macro page and changes nothing", {82, 512, 0, {}, u"m"}, {},
       {82, 512, 0, {}, u"m"}, KA_PAGE_MACRO, "", "", ""},
      {"the macro page's macro: 82, 512 and its name", {86, 465, 4}, {Page(KA_PAGE_MACRO), Macro(u"Jump")},
       {82, 512, 4, {}, u"Jump"}, KA_PAGE_MACRO, "A", "", ""},
      {"another macro replaces the name", {82, 512, 0, {}, u"Old one"}, {Macro(u"New")}, {82, 512, 0, {}, u"New"},
       KA_PAGE_MACRO, "", "", ""},
      {"no macro (an empty library) assigns nothing", {87, 449}, {Page(KA_PAGE_MACRO), Macro(u"")}, {87, 449},
       KA_PAGE_MACRO, "", "Volume up", ""},
      {"a name that does not fit is refused", {}, {Page(KA_PAGE_MACRO), Macro(std::u16string(50, u'm'))}, {},
       KA_PAGE_MACRO, "", "", ""},
      {"opening a captured key names it in the layout", {86, 465, 28}, {}, {86, 465, 28}, KA_PAGE_SINGLEKEY,
       "Z", "", ""},
  };
  // One editor serves every case, so each case after the first also shows that Open works again
  // after a Cancel.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tagKEY_ASSIGN entry = MakeAssign(c.start);
    // The first number is the profile that Ok later compares against, as the Ok tests show. Ok is
    // never called in this loop.
    ASSERT_TRUE(editor_.Open({1, 10, &entry}));
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Page: editor_.ShowPage(static_cast<KeyAssignPage>(step.value)); break;
        case Step::Input: editor_.HookInput(step.value, step.flags); break;
        case Step::Media: editor_.ChooseMediaFunction(step.value); break;
        case Step::Program: editor_.ChooseProgram(step.path); break;
        // The usage is narrowed to uint8_t. Every usage in the cases, up to 0xA7, fits.
        case Step::ChooseKey: editor_.ChooseKey(static_cast<uint8_t>(step.value)); break;
        case Step::Reset: editor_.Reset(); break;
        case Step::Macro: editor_.AssignMacro(step.path); break;
      }
    }
    const tagKEY_ASSIGN expected = MakeAssign(c.expected);
    const tagKEY_ASSIGN& working = editor_.Working();
    EXPECT_EQ(working.bySelFunc, expected.bySelFunc);
    EXPECT_EQ(working.byBtnFun, expected.byBtnFun);
    EXPECT_EQ(working.byKeyNumber, expected.byKeyNumber);
    EXPECT_EQ(Printable(FixedTextView(working.launch)), Printable(FixedTextView(expected.launch)));
    EXPECT_EQ(Printable(FixedTextView(working.MacroName)), Printable(FixedTextView(expected.MacroName)));
    // Comparing the whole record catches changes to fields the checks above skip, such as
    // repeatTime and the marked reserved byte.
    EXPECT_EQ(std::memcmp(&working, &expected, sizeof working), 0) << "other fields changed";
    EXPECT_EQ(editor_.Page(), c.page);
    EXPECT_EQ(Printable(editor_.KeyCaption()), c.keyCaption);
    EXPECT_EQ(Printable(editor_.MediaCaption()), c.mediaCaption);
    EXPECT_EQ(Printable(editor_.ProgramCaption()), c.programCaption);
    // Cancel drops the working copy and closes the editor, so the stack entry stays untouched and
    // the next Open starts fresh.
    editor_.Cancel();
  }
}

TEST_F(KeyAssignEditorTest, CaptureReportsOnlyTheFirstPressOfAHeldKey) {
  tagKEY_ASSIGN entry{};
  // CapturesKeys being true right after Open shows the editor opened on a page that captures keys.
  editor_.Open({0, 0, &entry});
  EXPECT_TRUE(editor_.CapturesKeys());
  EXPECT_TRUE(editor_.HookInput(65, 0));
  EXPECT_FALSE(editor_.HookInput(65, 0));
  EXPECT_FALSE(editor_.HookInput(65, 0x80));
  EXPECT_TRUE(editor_.HookInput(39, 1));  // Right, extended
  // The extended Right key replaces the key number 4 that the A press stored earlier.
  EXPECT_EQ(editor_.Working().byKeyNumber, 79);
  // The macro page takes no key capture, so CapturesKeys turns false here.
  editor_.ShowPage(KA_PAGE_MACRO);
  EXPECT_FALSE(editor_.CapturesKeys());
}

TEST_F(KeyAssignEditorTest, OkWritesTheWholeCopyIntoTheEntryItWasOpenedFor) {
  tagKEY_ASSIGN entry = MakeAssign({87, 452, 20, u"C:\\x.exe", u"m1"});
  ASSERT_TRUE(editor_.Open({2, 33, &entry}));
  editor_.Reset();
  EXPECT_EQ(entry.bySelFunc, 87) << "only OK writes into the entry";
  // The profile matches the one given to Open, so the whole working copy overwrites the entry and
  // the editor closes. A second Ok then finds nothing open.
  EXPECT_EQ(editor_.Ok(2), KeyAssignOutcome::Written);
  EXPECT_EQ(std::memcmp(&entry, &editor_.Working(), sizeof entry), 0);
  EXPECT_EQ(entry.bySelFunc, 0);
  EXPECT_EQ(entry.byBtnFun, 0);
  EXPECT_EQ(entry.byKeyNumber, 20);
  // repeatTime keeps its 7 because Reset clears only the category and function.
  EXPECT_EQ(entry.repeatTime, 7);
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_EQ(editor_.Ok(2), KeyAssignOutcome::NotOpen);
}

TEST_F(KeyAssignEditorTest, OkNeverWritesIntoAnotherProfile) {
  tagKEY_ASSIGN entry = MakeAssign({86, 465, 4});
  const tagKEY_ASSIGN before = entry;
  ASSERT_TRUE(editor_.Open({1, 5, &entry}));
  editor_.HookInput(66, 0);
  // The page shows profile 2 now (its entry has been loaded over this one).
  EXPECT_EQ(editor_.Ok(2), KeyAssignOutcome::ProfileChanged);
  // ProfileChanged closes the editor without writing, so the captured B never reaches this entry.
  EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);
  EXPECT_FALSE(editor_.IsOpen());
}

TEST_F(KeyAssignEditorTest, CancelAfterChangesLeavesTheEntry) {
  tagKEY_ASSIGN entry = MakeAssign({86, 465, 4});
  const tagKEY_ASSIGN before = entry;
  ASSERT_TRUE(editor_.Open({0, 1, &entry}));
  // A capture, a program choice and a reset pile up before Cancel, to show that none of them leaks
  // into the entry.
  editor_.HookInput(66, 0);
  editor_.ChooseProgram(u"C:\\p.exe");
  editor_.Reset();
  editor_.Cancel();
  EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);
  EXPECT_FALSE(editor_.IsOpen());
  // Once closed, the editor reports no capture for a new press.
  EXPECT_FALSE(editor_.HookInput(67, 0));
  EXPECT_EQ(editor_.Ok(0), KeyAssignOutcome::NotOpen);
}

TEST_F(KeyAssignEditorTest, NothingOpensWithoutAnEntry) {
  // A null entry pointer is refused, and the editor stays closed and captures nothing.
  EXPECT_FALSE(editor_.Open({0, 0, nullptr}));
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_FALSE(editor_.CapturesKeys());
}

}  // namespace
