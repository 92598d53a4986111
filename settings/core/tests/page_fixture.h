#pragma once
// A settings page's rules over a temporary data folder and a small skin, with
// recording doubles for the page window, the editors, the desktop, the shell
// and the page's writes, and scripted answers for the user's questions.
//
// Everything the doubles see goes into one log of short lines, so a test
// reads the order of views, posts, questions and file writes at a glance:
//   view: "skin", "keys on|off", "keys shown|hidden", "mark K M",
//         "labels KEY|FUNCTION" (when recordLabels is set; characters past
//         ASCII as \uN),
//         "profile P", "enable BUTTON 0|1", "backlight 0|1", "icon",
//         "texts", "menu open|closed", "host close|minimise"
//   editors: "editors", "key K usage U", "macro", "lighting 0|1",
//         "lighting refresh", "captions"
//   desktop: "post NAME 0xMSG W L"; shell: "open FILE"
//   questions: "ask KIND", "choose import|export"
//   writes (file names without folders, " failed" appended when the test
//   makes it fail): "setting KEY VALUE", "list P NAME", "write NAME",
//         "copy FROM TO", "remove FILE"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "service/hid_messages.h"
#include "service/window_names.h"
#include "keyboard/keyboard_layout.h"
#include "settings/core/page_controller.h"
#include "settings/core/page_files.h"
#include "settings/core/tests/fake_keyboard_layout.h"
#include "settings/core/warning_kinds.h"
#include "store/config_store.h"
#include "store/fixed_text.h"
#include "store/ini_file.h"
#include "store/profile_file.h"
#include "tests/support/temp_folder.h"

namespace page_test {

using korvex::testing::TempFolder;

inline std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

inline std::string Hex(uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", value);
  return buffer;
}

using Log = std::vector<std::string>;

class RecordingView : public IPageView {
 public:
  explicit RecordingView(Log& log) : log_(log) {}
  void BuildSkin() override { log_.push_back("skin"); }
  void EnableKeys(bool enable, int selectedKey) override {
    log_.push_back(std::string("keys ") + (enable ? "on" : "off"));
    lastSelectedKey = selectedKey;
  }
  void ShowKeys(bool show) override { log_.push_back(std::string("keys ") + (show ? "shown" : "hidden")); }
  void ShowKeyMark(int key, KeyMark mark) override {
    log_.push_back("mark " + std::to_string(key) + " " + std::to_string(static_cast<int>(mark)));
  }
  void ShowKeyLabels(std::u16string_view key, std::u16string_view function) override {
    if (recordLabels) log_.push_back("labels " + Printable(key) + "|" + Printable(function));
  }
  void SelectProfileButton(int position) override { log_.push_back("profile " + std::to_string(position)); }
  void EnableButton(PageButton button, bool enable) override {
    log_.push_back("enable " + Narrow(SkinOf(button).layoutKey) + " " + (enable ? "1" : "0"));
  }
  void SetBacklightSelected(bool selected) override { log_.push_back(std::string("backlight ") + (selected ? "1" : "0")); }
  void RepaintProfileIcon() override { log_.push_back("icon"); }
  void RefreshTexts() override { log_.push_back("texts"); }
  void OpenSettingsMenu() override { log_.push_back("menu open"); }
  void CloseSettingsMenu() override { log_.push_back("menu closed"); }
  void CloseHost() override { log_.push_back("host close"); }
  void MinimiseHost() override { log_.push_back("host minimise"); }

  int lastSelectedKey = -2;
  // The labels are logged only for the tests about them.
  bool recordLabels = false;

 private:
  Log& log_;
};

// Editors that open when told to: by default none does, as in a page without
// editors.
class RecordingEditors : public IPageEditors {
 public:
  explicit RecordingEditors(Log& log) : log_(log) {}
  void Create() override { log_.push_back("editors"); }
  bool OpenKeyAssignment(int key, uint8_t usageCode, tagKEY_ASSIGN& assignment) override {
    log_.push_back("key " + std::to_string(key) + " usage " + Hex(usageCode));
    openedAssignment = &assignment;
    return available;
  }
  bool OpenMacroEditor() override {
    log_.push_back("macro");
    return available;
  }
  bool ShowLighting(bool show) override {
    log_.push_back(std::string("lighting ") + (show ? "1" : "0"));
    return available;
  }
  void RefreshLighting() override { log_.push_back("lighting refresh"); }
  void LightingChangedOnKeyboard() override { log_.push_back("lighting follows the keyboard"); }
  void CloseLightingList() override {}
  void ReloadCaptions() override { log_.push_back("captions"); }

  bool available = false;
  tagKEY_ASSIGN* openedAssignment = nullptr;

 private:
  Log& log_;
};

class FakeDesktop : public IPageDesktop {
 public:
  explicit FakeDesktop(Log& log) : log_(log) {}
  bool WindowExists(std::u16string_view name) override { return windows.count(std::u16string(name)) != 0; }
  bool PostToWindow(std::u16string_view name, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    if (!WindowExists(name)) return false;
    if (onPost) onPost(message);
    log_.push_back("post " + Narrow(name) + " " + Hex(message) + " " + std::to_string(wParam) + " " +
                   std::to_string(lParam));
    return true;
  }

  std::set<std::u16string> windows;
  // Runs before a post is logged, so a test can look at the files as the
  // receiver would find them.
  std::function<void(uint32_t message)> onPost;

 private:
  Log& log_;
};

class FakeShell : public IPageShell {
 public:
  explicit FakeShell(Log& log) : log_(log) {}
  void Open(const std::filesystem::path& file) override { log_.push_back("open " + file.string()); }

 private:
  Log& log_;
};

// The page's writes, carried out in the data folder and logged. A write whose
// log line starts with one of `failing` fails without touching anything, as
// a write to a file the user cannot write would.
class RecordingFiles : public IPageFiles {
 public:
  RecordingFiles(Log& log, const std::filesystem::path& dataFolder) : log_(log), files_(dataFolder) {}
  bool SaveSetting(PageSetting setting, int32_t value) override {
    static constexpr const char* kKeys[] = {"Profile", "Language", "UI_Autorun"};
    return Done("setting " + std::string(kKeys[static_cast<int>(setting)]) + " " + std::to_string(value),
                [&] { return files_.SaveSetting(setting, value); });
  }
  bool WriteListName(int position, std::u16string_view name) override {
    return Done("list " + std::to_string(position) + " " + Narrow(name),
                [&] { return files_.WriteListName(position, name); });
  }
  bool WriteProfile(std::u16string_view name, const tagPROFILE_DATA& profile) override {
    return Done("write " + Narrow(name), [&] { return files_.WriteProfile(name, profile); });
  }
  bool CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Done("copy " + from.filename().string() + " " + to.filename().string(),
                [&] { return files_.CopyFileOver(from, to); });
  }
  bool RemoveFile(const std::filesystem::path& file) override {
    return Done("remove " + file.filename().string(), [&] { return files_.RemoveFile(file); });
  }

  std::vector<std::string> failing;

 private:
  bool Done(const std::string& line, const std::function<bool()>& write) {
    for (const std::string& prefix : failing) {
      if (line.rfind(prefix, 0) == 0) {
        log_.push_back(line + " failed");
        return false;
      }
    }
    log_.push_back(line);
    return write();
  }

  Log& log_;
  CPageFiles files_;
};

class ScriptedQuestions : public IPageQuestions {
 public:
  explicit ScriptedQuestions(Log& log) : log_(log) {}
  int AskWarning(int kind) override {
    log_.push_back("ask " + std::to_string(kind));
    WhileOpen();
    if (warningAnswers.empty()) ADD_FAILURE() << "unexpected warning of kind " << kind;
    if (warningAnswers.empty()) return 2;
    int answer = warningAnswers.front();
    warningAnswers.pop_front();
    return answer;
  }
  std::optional<std::filesystem::path> ChooseImportFile() override {
    log_.push_back("choose import");
    WhileOpen();
    return importFile;
  }
  std::optional<std::filesystem::path> ChooseExportFile() override {
    log_.push_back("choose export");
    WhileOpen();
    return exportFile;
  }

  // Runs once inside the next question or file dialog, before its answer,
  // as a message that the dialog's modal loop dispatches to the page.
  std::function<void()> whileOpen;
  std::deque<int> warningAnswers;
  std::optional<std::filesystem::path> importFile;
  std::optional<std::filesystem::path> exportFile;

 private:
  void WhileOpen() {
    if (const std::function<void()> run = std::exchange(whileOpen, {})) run();
  }

  Log& log_;
};

// A string file whose texts name its language, e.g. MAIN/OK "OK (CS)".
inline std::string StringFileText(const std::string& language, const std::string& extra = {}) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<STRINGS><GLOBAL><LANG>" + extra +
         "</LANG></GLOBAL><MAIN><OK>OK (" + language + ")</OK><PROFILE>Profile (" + language +
         ")</PROFILE></MAIN></STRINGS>\n";
}

class PageTest : public ::testing::Test {
 protected:
  PageTest() {
    std::filesystem::create_directories(data_ / "Profiles");
    // The four profiles of a data folder the service has set up: factory
    // data under the default names, and their list in config.ini.
    auto config = std::make_unique<tagCONFIG_DATA>();
    InitConfig(*config);
    CConfigStore(data_, nullptr).LoadConfig(*config);
    for (int position = 0; position < PROFILE_COUNT; ++position)
      EditProfileFile(DefaultName(position), [](tagPROFILE_DATA&) {});
    desktop.windows = {std::u16string(SERVICE_WINDOW_NAME), std::u16string(TRAY_WINDOW_NAME)};
    korvex::testing::WriteFileBytes(module_ / "Strings.xml", StringFileText("EN"));
  }

  static std::u16string DefaultName(int position) {
    return u"Profile " + std::u16string(1, static_cast<char16_t>(u'0' + position));
  }

  // Makes the profile file of `name` hold the factory data of its position
  // (position 1 for other names) changed by `edit`.
  void EditProfileFile(std::u16string_view name, const std::function<void(tagPROFILE_DATA&)>& edit) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*profile);
    ReadProfileFile(data_, name, *profile);
    if (!std::filesystem::exists(ProfilePath(name))) {
      int position = name.size() == 9 && name.substr(0, 8) == u"Profile " ? name[8] - u'0' : 1;
      SetProfileDefaults(position, *profile, true);
    }
    edit(*profile);
    ASSERT_TRUE(WriteProfileFile(data_, name, *profile));
  }
  tagPROFILE_DATA ReadProfile(std::u16string_view name) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*profile);
    ReadProfileFile(data_, name, *profile);
    return *profile;
  }
  std::filesystem::path ProfilePath(std::u16string_view name) const {
    return data_ / "Profiles" / (std::u16string(name) + u".profile");
  }
  std::filesystem::path LinkPath(std::u16string_view name) const {
    return data_ / "Profiles" / (std::u16string(name) + u".ini");
  }
  CIniFile ConfigIni() const { return CIniFile(data_ / "config.ini"); }
  void StorePosition(int position) { ASSERT_TRUE(ConfigIni().WriteIniInt(u"Setting", u"Profile", position)); }

  PageSeams Seams() { return PageSeams{view, editors, desktop, shell, questions, files, layout}; }

  // Every file under the data folder with its contents.
  std::map<std::string, std::string> DataFiles() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_))
      if (entry.is_regular_file()) out[entry.path().string()] = korvex::testing::ReadFileBytes(entry.path());
    return out;
  }

  // A started page with an empty log.
  CPageController& Start() {
    page = std::make_unique<CPageController>(Seams(), skin, data_);
    skin.Load(module_);
    page->Initialise();
    startLog = TakeLog();
    return *page;
  }
  Log TakeLog() { return std::exchange(log, {}); }

  TempFolder temp_;
  std::filesystem::path data_ = temp_.Sub("data");
  std::filesystem::path module_ = temp_.Sub("module");
  Log log;
  Log startLog;  // what Start() logged
  RecordingView view{log};
  RecordingEditors editors{log};
  FakeDesktop desktop{log};
  FakeShell shell{log};
  ScriptedQuestions questions{log};
  RecordingFiles files{log, data_};
  CFakeKeyboardLayout layout;
  CSkinFiles skin;
  std::unique_ptr<CPageController> page;
};

}  // namespace page_test
