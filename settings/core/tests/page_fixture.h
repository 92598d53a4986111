#pragma once
// A settings page's rules over a temporary data folder and a small skin, with
// recording doubles for the page window, the editors, the desktop and the
// shell, and scripted answers for the user's questions.
//
// Everything the doubles see goes into one log of short lines, so a test
// reads the order of views, posts, questions and file writes at a glance:
//   view: "skin", "keys on|off", "keys shown|hidden", "mark K M",
//         "profile P", "enable BUTTON 0|1", "backlight 0|1", "icon",
//         "texts", "menu open|closed", "host close|minimise"
//   editors: "editors", "key K usage U", "macro", "lighting 0|1",
//         "lighting refresh", "captions"
//   desktop: "post NAME 0xMSG W L"; shell: "open FILE"
//   questions: "ask KIND", "choose import|export"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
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

class ScriptedQuestions : public IPageQuestions {
 public:
  explicit ScriptedQuestions(Log& log) : log_(log) {}
  int AskWarning(int kind) override {
    log_.push_back("ask " + std::to_string(kind));
    if (warningAnswers.empty()) ADD_FAILURE() << "unexpected warning of kind " << kind;
    if (warningAnswers.empty()) return 2;
    int answer = warningAnswers.front();
    warningAnswers.pop_front();
    return answer;
  }
  std::optional<std::filesystem::path> ChooseImportFile() override {
    log_.push_back("choose import");
    return importFile;
  }
  std::optional<std::filesystem::path> ChooseExportFile() override {
    log_.push_back("choose export");
    return exportFile;
  }

  std::deque<int> warningAnswers;
  std::optional<std::filesystem::path> importFile;
  std::optional<std::filesystem::path> exportFile;

 private:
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

  // A started page with an empty log.
  CPageController& Start() {
    page = std::make_unique<CPageController>(PageSeams{view, editors, desktop, shell, questions}, skin, data_);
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
  CSkinFiles skin;
  std::unique_ptr<CPageController> page;
};

}  // namespace page_test
