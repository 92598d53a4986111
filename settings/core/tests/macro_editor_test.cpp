// The macro library behind both editor forms: opening, New, Delete, the menu
// choice, Save with its renames and replacements, the name and repeat boxes,
// in a temporary data folder.

#include "settings/core/macro_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "settings/core/tests/macro_fixture.h"
#include "store/fixed_text.h"
#include "store/macro_file.h"

namespace {

using korvex::testing::TempFolder;

// Answers every confirmation with the one scripted value and logs each question as its kind plus
// the macro name, so tests can check how often the editor asked and about which macro.
class CScriptedQuestions final : public IMacroQuestions {
 public:
  bool ConfirmDeleteMacro(std::u16string_view name) override {
    asked.push_back("delete " + Printable(name));
    return answer;
  }
  bool ConfirmReplaceMacro(std::u16string_view name) override {
    asked.push_back("replace " + Printable(name));
    return answer;
  }
  // Starts as true, so a test that never sets it has every delete and replace accepted.
  bool answer = true;
  std::vector<std::string> asked;
};

class MacroEditorTest : public ::testing::Test {
 protected:
  // Each test starts with an empty Macros folder inside its own temporary data folder; a test that
  // needs no folder removes it again.
  MacroEditorTest() { std::filesystem::create_directories(data_.Path() / "Macros"); }

  // Writes a macro file straight to disk, as the other editor would, without going through the
  // editor under test; the repeat is cut to 16 bits and the events must fit the fixed event array.
  void WriteMacro(std::u16string_view name, int repeat, const std::vector<tagMACRO_EVENT>& events = {}) {
    tagMACRO_DATA macro{};
    macro.Repeat = static_cast<uint16_t>(repeat);
    CopyFixedText(macro.MacroName, name);
    std::copy(events.begin(), events.end(), macro.events);
    ASSERT_TRUE(WriteMacroFile(data_.Path(), macro, name, {}, 0));
  }
  // Uses EXPECT rather than ASSERT so it can return a value; a failed read is reported with the
  // name and yields an all-zero macro.
  tagMACRO_DATA ReadMacro(std::u16string_view name) {
    tagMACRO_DATA macro{};
    EXPECT_TRUE(ReadMacroFile(data_.Path(), macro, name, {}, 0)) << Printable(name);
    return macro;
  }
  // The macro files on disk, sorted.
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    // Sorting lets the tests compare whole lists whatever order the folder listing gives.
    for (const auto& name : ListMacroFiles(data_.Path())) names.push_back(Printable(name));
    std::sort(names.begin(), names.end());
    return names;
  }
  // Opens on the macro of that name.
  void OpenAt(std::u16string_view name) {
    editor_->Open();
    const auto& names = editor_->MacroNames();
    // When the name is not listed, find yields the list's size, ChooseMacro refuses that index and
    // the assertion stops the test.
    ASSERT_TRUE(editor_->ChooseMacro(static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin())));
  }

  TempFolder data_;
  MacroKeyNames keys_;
  CFakeMillisecondCounter clock_;
  CRecordingLog log_;
  CScriptedQuestions questions_;
  // Declared last because the editor is handed the path, key names, counter, log and questions,
  // and members are built in declaration order, so all of them exist first.
  std::unique_ptr<CMacroEditor> editor_ =
      std::make_unique<CMacroEditor>(data_.Path(), keys_.names, clock_, log_, questions_);
};

// The next name takes the smallest unused number: with "Macro 2" and "Macro 10" it is "Macro 1",
// not "Macro 11"; names compare without case, and "Macro 1x" or "Macro  1" with two spaces do not
// take number 1.
TEST(MacroNames, NextNameIsTheSmallestFreeNumberWhateverTheCase) {
  const struct {
    std::vector<std::u16string> names;
    std::u16string next;
  } cases[] = {
      {{}, u"Macro 1"},
      {{u"Macro 1", u"Macro 3"}, u"Macro 2"},
      {{u"Macro 1", u"macro 2", u"MACRO 3"}, u"Macro 4"},
      {{u"Macro 2", u"Macro 10"}, u"Macro 1"},
      {{u"Macro 1x", u"Macro  1"}, u"Macro 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(NextMacroName(c.names)), Printable(c.next));
}

// Case folding reaches beyond ASCII, to Latin letters with umlauts and to Cyrillic here, while a
// trailing space makes a different name.
TEST(MacroNames, ComparedAsTheFileSystemDoes) {
  EXPECT_TRUE(SameMacroName(u"Macro 1", u"MACRO 1"));
  EXPECT_TRUE(SameMacroName(u"\u00fcber", u"\u00dcBER"));
  EXPECT_TRUE(SameMacroName(u"\u043c\u0430\u043a\u0440\u043e", u"\u041c\u0410\u041a\u0420\u041e"));
  EXPECT_FALSE(SameMacroName(u"Macro 1", u"Macro 1 "));
  EXPECT_FALSE(SameMacroName(u"Macro 1", u"Macro 2"));
}

// Matches whole names without regard to case, so "macro 1" is renamed and "Macro 11" is not; the
// result counts the keys changed, 2 here.
TEST(MacroNames, RenameReachesEveryKeyThatPlaysTheMacro) {
  auto profile = std::make_unique<tagPROFILE_DATA>();
  CopyFixedText(profile->keys[3].MacroName, u"Macro 1");
  CopyFixedText(profile->keys[70].MacroName, u"macro 1");
  CopyFixedText(profile->keys[71].MacroName, u"Macro 11");
  EXPECT_EQ(RenameMacroInKeys(*profile, u"Macro 1", u"Jump"), 2);
  EXPECT_EQ(Printable(FixedTextView(profile->keys[3].MacroName)), "Jump");
  EXPECT_EQ(Printable(FixedTextView(profile->keys[70].MacroName)), "Jump");
  EXPECT_EQ(Printable(FixedTextView(profile->keys[71].MacroName)), "Macro 11");
}

TEST_F(MacroEditorTest, AnEmptyLibraryGetsMacroOne) {
  // remove deletes only an empty folder, which the fixture left empty; Open then recreates the
  // library with "Macro 1" at repeat 1.
  std::filesystem::remove(data_.Path() / "Macros");
  editor_->Open();
  EXPECT_EQ(Files(), std::vector<std::string>{"Macro 1"});
  const tagMACRO_DATA macro = ReadMacro(u"Macro 1");
  EXPECT_EQ(macro.Repeat, 1);
  EXPECT_EQ(Printable(editor_->Name()), "Macro 1");
  EXPECT_EQ(Printable(editor_->RepeatText()), "1");
  EXPECT_EQ(editor_->Events().Count(), 0);
}

TEST_F(MacroEditorTest, OpeningShowsTheFileAndKeepsTheIndexInsideTheList) {
  WriteMacro(u"Only", 3, {P(0x04, 1), R(0x04, 256)});
  editor_->Open();
  EXPECT_EQ(Printable(editor_->Name()), "Only");
  EXPECT_EQ(Printable(editor_->RepeatText()), "3");
  EXPECT_EQ(Describe(EventsOf(editor_->Events())), Describe({P(0x04, 1), R(0x04, 256)}));

  WriteMacro(u"Second", 2);
  editor_->Open();
  // With two macros the valid indexes are 0 and 1; the refused choices leave the index at 1.
  ASSERT_TRUE(editor_->ChooseMacro(1));
  EXPECT_FALSE(editor_->ChooseMacro(2));
  EXPECT_FALSE(editor_->ChooseMacro(-1));
  EXPECT_EQ(editor_->CurrentIndex(), 1);
  // The other editor deletes a macro: the kept index falls back into the list.
  std::filesystem::remove(data_.Path() / "Macros" / "Second.macro");
  editor_->Open();
  EXPECT_EQ(editor_->CurrentIndex(), 0);
  EXPECT_EQ(Printable(editor_->Name()), "Only");
}

TEST_F(MacroEditorTest, AnUnreadableFileShowsAnEmptyMacroWithRepeatZero) {
  // The file breaks off inside its XML, so reading fails, but the name still comes from the file
  // name.
  CXmlDocument::WriteTextFile(data_.Path() / "Macros" / "Broken.macro", u"<root><Setting>");
  editor_->Open();
  ASSERT_EQ(Printable(editor_->Name()), "Broken");
  EXPECT_EQ(Printable(editor_->RepeatText()), "0");
  EXPECT_EQ(editor_->Events().Count(), 0);
  // Returns true because the text changed: a repeat of 0 is raised to 1.
  EXPECT_TRUE(editor_->ValidateRepeat());
  EXPECT_EQ(Printable(editor_->RepeatText()), "1");
}

TEST_F(MacroEditorTest, NewWritesTheSmallestFreeNameAndShowsIt) {
  WriteMacro(u"Macro 1", 4, {P(0x04, 1)});
  WriteMacro(u"Macro 3", 4);
  editor_->Open();
  // Numbers 1 and 3 are taken, so New fills the gap with "Macro 2", writes it at repeat 1 and
  // switches to it.
  ASSERT_EQ(editor_->NewMacro(), MacroFileResult::Done);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Macro 1", "Macro 2", "Macro 3"}));
  EXPECT_EQ(Printable(editor_->CurrentMacro()), "Macro 2");
  EXPECT_EQ(Printable(editor_->Name()), "Macro 2");
  EXPECT_EQ(Printable(editor_->RepeatText()), "1");
  EXPECT_EQ(editor_->Events().Count(), 0);
  EXPECT_EQ(ReadMacro(u"Macro 2").Repeat, 1);
}

TEST_F(MacroEditorTest, DeleteAsksAndNeverTakesTheLastMacro) {
  WriteMacro(u"Alpha", 1);
  OpenAt(u"Alpha");
  // A lone macro is refused before any question is asked.
  EXPECT_EQ(editor_->DeleteMacro(), MacroFileResult::LastMacro);
  EXPECT_TRUE(questions_.asked.empty());

  WriteMacro(u"Beta", 1);
  WriteMacro(u"Gamma", 5, {P(0x05, 9)});
  OpenAt(u"Alpha");
  questions_.answer = false;
  EXPECT_EQ(editor_->DeleteMacro(), MacroFileResult::Declined);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

  questions_.answer = true;
  // Both the declined and the accepted delete asked, hence two entries below.
  EXPECT_EQ(editor_->DeleteMacro(), MacroFileResult::Done);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Beta", "Gamma"}));
  EXPECT_EQ(questions_.asked, (std::vector<std::string>{"delete Alpha", "delete Alpha"}));
  // The last macro of the list is shown.
  EXPECT_EQ(editor_->CurrentIndex(), 1);
  EXPECT_EQ(editor_->Name(), editor_->MacroNames()[1]);
}

// Each case rebuilds the folder with only "Macro 1", fills the boxes and inserts one key stroke,
// which saves as a press and a release both with delay 20, then the empty end event. A new name
// leaves only the new file and sets LastRename; the same name, or an empty box, keeps "Macro 1"
// and leaves it unset. Repeat 0 and an empty box become 1, and 99999 is capped at 65534.
TEST_F(MacroEditorTest, SaveWritesNameRepeatAndEvents) {
  const struct {
    const char* name;
    std::u16string nameBox, repeatBox, file;
    int repeat;
  } cases[] = {
      {"same name", u"Macro 1", u"7", u"Macro 1", 7},
      {"empty name box keeps the name", u"", u"7", u"Macro 1", 7},
      {"repeat 0 is 1", u"Macro 1", u"0", u"Macro 1", 1},
      {"empty repeat is 1", u"Macro 1", u"", u"Macro 1", 1},
      {"repeat 99999 is 65534", u"Macro 1", u"99999", u"Macro 1", 65534},
      {"a new name", u"Jump", u"2", u"Jump", 2},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(data_.Path() / "Macros");
    std::filesystem::create_directories(data_.Path() / "Macros");
    WriteMacro(u"Macro 1", 1);
    editor_->Open();
    editor_->SetName(c.nameBox);
    editor_->SetRepeatText(c.repeatBox);
    editor_->Events().Insert(KeyStroke(0x04, 20).View());
    ASSERT_EQ(editor_->Save(), MacroFileResult::Done) << c.name;
    EXPECT_EQ(Files(), std::vector<std::string>{Printable(c.file)}) << c.name;
    const tagMACRO_DATA saved = ReadMacro(c.file);
    EXPECT_EQ(Printable(FixedTextView(saved.MacroName)), Printable(c.file)) << c.name;
    EXPECT_EQ(saved.Repeat, c.repeat) << c.name;
    EXPECT_EQ(Describe({saved.events[0], saved.events[1], saved.events[2]}),
              Describe({P(0x04, 20), R(0x04, 20), {}}))
        << c.name;
    // LastRename is set exactly when the file name changed, which here is only the "Jump" case.
    EXPECT_EQ(editor_->LastRename().has_value(), c.file != u"Macro 1") << c.name;
  }
}

TEST_F(MacroEditorTest, RenameReportsTheOldAndNewName) {
  WriteMacro(u"Macro 1", 1);
  editor_->Open();
  editor_->SetName(u"Jump");
  ASSERT_EQ(editor_->Save(), MacroFileResult::Done);
  ASSERT_TRUE(editor_->LastRename().has_value());
  EXPECT_EQ(Printable(editor_->LastRename()->from), "Macro 1");
  EXPECT_EQ(Printable(editor_->LastRename()->to), "Jump");
  EXPECT_EQ(Printable(editor_->CurrentMacro()), "Jump");
}

// "MACRO 1" is the same macro as "Macro 1", so no replace question is asked; the file takes the
// new spelling and the new repeat.
TEST_F(MacroEditorTest, ChangingOnlyTheCaseRenamesTheFile) {
  WriteMacro(u"Macro 1", 1);
  WriteMacro(u"Other", 1);
  OpenAt(u"Macro 1");
  editor_->SetName(u"MACRO 1");
  editor_->SetRepeatText(u"9");
  ASSERT_EQ(editor_->Save(), MacroFileResult::Done);
  EXPECT_TRUE(questions_.asked.empty());
  EXPECT_EQ(Files(), (std::vector<std::string>{"MACRO 1", "Other"}));
  EXPECT_EQ(ReadMacro(u"MACRO 1").Repeat, 9);
  EXPECT_EQ(Printable(editor_->CurrentMacro()), "MACRO 1");
}

TEST_F(MacroEditorTest, SavingOverAnotherMacroAsksFirst) {
  WriteMacro(u"Keep", 3, {P(0x05, 1)});
  WriteMacro(u"Mine", 8);
  OpenAt(u"Mine");
  editor_->SetName(u"Keep");
  questions_.answer = false;
  // Declining leaves both files, and Keep keeps its own repeat of 3.
  EXPECT_EQ(editor_->Save(), MacroFileResult::Declined);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Keep", "Mine"}));
  EXPECT_EQ(ReadMacro(u"Keep").Repeat, 3);

  questions_.answer = true;
  // Accepting writes Mine's repeat of 8 under Keep's name and removes Mine's file, leaving one
  // file.
  ASSERT_EQ(editor_->Save(), MacroFileResult::Done);
  EXPECT_EQ(Files(), std::vector<std::string>{"Keep"});
  EXPECT_EQ(ReadMacro(u"Keep").Repeat, 8);
  EXPECT_EQ(questions_.asked, (std::vector<std::string>{"replace Keep", "replace Keep"}));
}

// Save reads the folder again rather than relying on the list from Open, so a macro written since
// then is still found and guarded by the question.
TEST_F(MacroEditorTest, SaveSeesWhatTheOtherEditorChanged) {
  WriteMacro(u"Mine", 8);
  WriteMacro(u"Spare", 1);
  OpenAt(u"Mine");
  // The other editor creates a macro after this one loaded: saving over it
  // still asks.
  WriteMacro(u"Fresh", 2);
  editor_->SetName(u"Fresh");
  questions_.answer = false;
  EXPECT_EQ(editor_->Save(), MacroFileResult::Declined);
  EXPECT_EQ(ReadMacro(u"Fresh").Repeat, 2);
  // Reading the library again may list the names in another order: the
  // editor stays on the macro it shows.
  EXPECT_EQ(Printable(editor_->CurrentMacro()), "Mine");
  // It deletes the shown macro: a rename still saves it.
  std::filesystem::remove(data_.Path() / "Macros" / "Mine.macro");
  // The answer is still false, but "Renamed" exists nowhere, so no question is asked and the
  // loaded repeat of 8 is written.
  editor_->SetName(u"Renamed");
  EXPECT_EQ(editor_->Save(), MacroFileResult::Done);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Fresh", "Renamed", "Spare"}));
  EXPECT_EQ(ReadMacro(u"Renamed").Repeat, 8);
}

TEST_F(MacroEditorTest, ARenameThatCannotBeWrittenKeepsTheOldMacro) {
  WriteMacro(u"Mine", 8, {P(0x05, 1)});
  // A folder where the new file would go: the write fails.
  std::filesystem::create_directories(data_.Path() / "Macros" / "Taken.macro");
  OpenAt(u"Mine");
  editor_->SetName(u"Taken");
  // The old file stays with its repeat, and no rename is reported.
  EXPECT_EQ(editor_->Save(), MacroFileResult::WriteFailed);
  EXPECT_EQ(ReadMacro(u"Mine").Repeat, 8);
  EXPECT_FALSE(editor_->LastRename().has_value());
}

TEST_F(MacroEditorTest, NamesThatCannotBeFilesAreRefused) {
  WriteMacro(u"Mine", 8);
  // Refused are path and wildcard characters, a trailing dot or space, device names in any case,
  // and control characters such as a tab; each try reopens on "Mine", and no file is added.
  for (std::u16string bad : {u"a/b", u"a\\b", u"a:b", u"a?b", u"a*b", u"a|b", u"a\"b", u"a<b", u"x.", u"x ",
                             u"CON", u"nul", u"Com1", u"LPT9", u"a\tb"}) {
    OpenAt(u"Mine");
    editor_->SetName(bad);
    EXPECT_EQ(editor_->Save(), MacroFileResult::InvalidName) << Printable(bad);
    EXPECT_EQ(Files(), std::vector<std::string>{"Mine"}) << Printable(bad);
  }
  OpenAt(u"Mine");
  // COM10 is not among the refused device names, and "&" and spaces are allowed, so this saves.
  editor_->SetName(u"COM10 & LPT");
  EXPECT_EQ(editor_->Save(), MacroFileResult::Done);
}

TEST_F(MacroEditorTest, TheNameBoxTakesTwentyCharacters) {
  WriteMacro(u"Mine", 8);
  editor_->Open();
  // The 26 letters are cut to the first 20 UTF-16 units.
  editor_->SetName(u"abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(Printable(editor_->Name()), "abcdefghijklmnopqrst");
  // A character outside the basic plane is not cut in half.
  editor_->SetName(u"1234567890123456789\U0001F600");
  // Nineteen digits plus a surrogate pair make 21 units; cutting at 20 would split the pair, so
  // the whole character goes and 19 remain.
  EXPECT_EQ(editor_->Name().size(), 19u);
}

// ValidateRepeat clamps the text to 1 through 65534, an empty text becoming 1, and returns true
// only when it rewrote the text.
TEST_F(MacroEditorTest, RepeatCheck) {
  const struct {
    std::u16string text, after;
    bool changed;
  } cases[] = {
      {u"0", u"1", true},   {u"", u"1", true},         {u"99999", u"65534", true}, {u"65535", u"65534", true},
      {u"65534", u"65534", false}, {u"1", u"1", false}, {u"250", u"250", false},
  };
  for (const auto& c : cases) {
    editor_->SetRepeatText(c.text);
    EXPECT_EQ(editor_->ValidateRepeat(), c.changed) << Printable(c.text);
    EXPECT_EQ(Printable(editor_->RepeatText()), Printable(c.after));
  }
}

TEST_F(MacroEditorTest, WithoutAnyMacroSaveAndDeleteDoNothing) {
  // No data folder: "Macro 1" cannot be written.
  CMacroEditor editor({}, keys_.names, clock_, log_, questions_);
  editor.Open();
  EXPECT_TRUE(editor.MacroNames().empty());
  EXPECT_EQ(Printable(editor.Name()), "");
  EXPECT_EQ(editor.Save(), MacroFileResult::NoMacro);
  EXPECT_EQ(editor.DeleteMacro(), MacroFileResult::NoMacro);
  EXPECT_EQ(editor.NewMacro(), MacroFileResult::WriteFailed);
  EXPECT_FALSE(editor.ChooseMacro(0));
  EXPECT_TRUE(questions_.asked.empty());
}

// Each case opens, clears the log and starts recording, then checks the action left the recorder
// off with exactly one "on" and one "off" logged; questions answer true, so the delete case really
// removes a macro.
TEST_F(MacroEditorTest, RecordingStopsBeforeTheLibraryChanges) {
  WriteMacro(u"Macro 1", 1);
  WriteMacro(u"Macro 2", 1);
  const struct {
    const char* name;
    void (*action)(CMacroEditor&);
  } cases[] = {
      {"menu choice", [](CMacroEditor& e) { e.ChooseMacro(0); }},
      {"new", [](CMacroEditor& e) { e.NewMacro(); }},
      {"delete", [](CMacroEditor& e) { e.DeleteMacro(); }},
      {"closing", [](CMacroEditor& e) { e.StopRecording(); }},
  };
  for (const auto& c : cases) {
    editor_->Open();
    log_.calls.clear();
    // RecordButton starts recording only while the name box is filled, as the end of this test
    // shows.
    editor_->RecordButton();
    ASSERT_TRUE(editor_->Recorder().Recording()) << c.name;
    c.action(*editor_);
    EXPECT_FALSE(editor_->Recorder().Recording()) << c.name;
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"on", "off"})) << c.name;
  }
  // With the name box empty the record button does nothing.
  editor_->SetName(u"");
  editor_->RecordButton();
  EXPECT_FALSE(editor_->Recorder().Recording());
}

// Start on row 0 at x 150 of 200 opens a number edit in the right half; after each action, Finish
// with "999" must refuse and leave the first event's delay at 20.
TEST_F(MacroEditorTest, AnOpenInlineEditEndsWithItsMacro) {
  // Both macros begin with the same event, so only the editor can tell the
  // edit's row from the new macro's row.
  WriteMacro(u"Macro 1", 1, {P(0x04, 20)});
  WriteMacro(u"Macro 2", 1, {P(0x04, 20)});
  const struct {
    const char* name;
    void (*action)(CMacroEditor&);
  } cases[] = {
      {"another macro", [](CMacroEditor& e) { e.ChooseMacro(1 - e.CurrentIndex()); }},
      {"the same macro loaded again", [](CMacroEditor& e) { e.Load(); }},
      {"recording", [](CMacroEditor& e) { e.RecordButton(); }},
  };
  for (const auto& c : cases) {
    editor_->Open();
    ASSERT_TRUE(editor_->InlineEdit().Start(0, 150, 200)) << c.name;
    c.action(*editor_);
    EXPECT_FALSE(editor_->InlineEdit().IsOpen()) << c.name;
    EXPECT_FALSE(editor_->InlineEdit().Finish(u"999")) << c.name;
    EXPECT_EQ(Describe(EventsOf(editor_->Events())), Describe({P(0x04, 20)})) << c.name;
    // The recording case leaves the recorder running; stopping it here gives every case a stopped
    // recorder to start from.
    editor_->StopRecording();
  }
}

}  // namespace
