#pragma once
// CMacroPage: the macro editor's controls inside a dialog: the macro list
// button and its menu, New and Delete, the name and repeat boxes, the event
// list, Record, the event commands, the delay mode, the insert controls and
// the fixed labels. The stand-alone macro dialog and the key assignment
// dialog's macro tab each hold one.
//
// It holds no rules of its own: every click goes to CMacroEditor, and the
// controls then show what the editor holds. The hosting dialog creates it at
// a place (the skin's rectangles of section MACRO are moved by that offset),
// forwards its messages (HandleMessage, PreTranslateMessage), paints the
// labels with DrawLabels, and opens, saves and closes it.

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controls/bitmap_btn.h"
#include "controls/btn_menu.h"
#include "controls/clr_edit.h"
#include "controls/skin_button.h"
#include "framework/gdi_objects.h"
#include "settings/core/macro_editor.h"
#include "settings/core/macro_rows.h"
#include "settings/core/skin_files.h"
#include "settings/event_list_box.h"
#include "settings/hook_library.h"
#include "settings/inline_edit_box.h"
#include "settings/win_keyboard_layout.h"
#include "settings/win_millisecond_counter.h"

// The timer that checks the repeat box half a second after a key release.
constexpr UINT_PTR REPEAT_CHECK_TIMER = 10001;

class CMacroPage final : private IRecordingListener, private IMacroQuestions {
 public:
  // `dataFolder` is the per-user data folder (macros live in its Macros
  // folder).
  CMacroPage(CSkinFiles& skin, std::filesystem::path dataFolder);
  ~CMacroPage() override;
  CMacroPage(const CMacroPage&) = delete;
  CMacroPage& operator=(const CMacroPage&) = delete;

  // Makes the controls as children of `dialog`, `offset` pixels from the
  // skin's places (section MACRO of the button document), still without
  // looks. While recording, WM_RECORDING_STATE goes to `notify` and
  // `recordingChanged` lets the dialog disable its own buttons.
  void Create(HWND dialog, POINT offset, HWND notify, std::function<void(bool recording)> recordingChanged);
  // Cuts the buttons' looks from the state pictures of section MACRO, each
  // at the button's rectangle in the skin's layout (before the offset).
  void GiveLooks(const korvex::SkinContext& pictures);

  // Makes sure a macro exists and shows from its file the macro named
  // `preferred` when it is listed, else the current one.
  void Open(std::u16string_view preferred = {});
  // Writes the shown macro (OK). False, after telling the user why, when
  // nothing was written; a rename is also made in the working profile's
  // keys by `renamed`.
  bool Save(const std::function<void(const MacroRename&)>& renamed);
  // Ends recording, the open inline edit, a key capture and the menu (before
  // the dialog hides, a tab change or OK).
  void Close();
  // The name of the shown macro's file; empty with an empty library.
  std::u16string ShownMacro() const { return editor_.CurrentMacro(); }
  bool Recording() { return editor_.Recorder().Recording(); }

  // The captions again in the current language.
  void ApplyTexts();
  // The fixed labels, in the dialog's client coordinates.
  void DrawLabels(HDC dc);

  // A message of the hosting dialog: true when handled (result set).
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The key filter, for messages aimed at the dialog or its controls.
  bool PreTranslateMessage(MSG& msg);

  CMacroEditor& Editor() { return editor_; }

 private:
  enum Command {
    MacroMenu, MacroNew, MacroDelete, Record, Clear, Up, Down, Top, Bottom, DeleteEvent, DelayMode,
    DelayCaption, RepeatCaption, InsertKeyBox, InsertKey, InsertMouseBox, InsertMouse, InsertDelay, InsertMove,
    CommandCount
  };
  // IRecordingListener
  void RecordingChanged(bool recording) override;
  void EventLimitReached() override;
  // IMacroQuestions
  bool ConfirmDeleteMacro(std::u16string_view name) override;
  bool ConfirmReplaceMacro(std::u16string_view name) override;

  // A control's rectangle in the skin's layout, and its place in the
  // hosting window (moved by the offset).
  RECT LayoutRect(std::u16string_view key) const;
  RECT Place(std::u16string_view key) const;
  void CreateEdits();
  void CreateList();
  void OnCommand(Command command);
  void OnInsert(Command command);
  void OnHookInput(uint32_t virtualKey, uint64_t report);
  void OpenMenu();
  void OnMenuChoice(int position);
  // Ends an open inline edit, taking its value; before any other command.
  void CommitInlineEdit();
  void CloseMenu();
  void StartKeyCapture();
  void EndKeyCapture();
  // Tells the user why a file operation did nothing.
  void Report(MacroFileResult result);
  int Ask(int kind);
  // Shows the editor's macro: name, repeat, rows.
  void ShowMacro();
  void RefillList();
  void EnableEditing(bool enable);
  int DelayBoxValue() const;

  CSkinFiles& skin_;
  CWinKeyboardLayout layout_;
  CWinMillisecondCounter clock_;
  CKeyNames names_;
  CMacroEditor editor_;
  CMacroRowTexts rows_;
  std::unique_ptr<CHookLibrary> hook_;
  HWND dialog_ = nullptr;
  HWND notify_ = nullptr;
  POINT offset_{};
  std::function<void(bool)> recordingChanged_;
  std::array<korvex::CBitmapBtn, CommandCount> buttons_;
  korvex::CFont editFont_;
  korvex::CClrEdit name_, repeat_, delay_, moveX_, moveY_;
  CEventListBox list_;
  CInlineEditBox inlineBox_;
  std::unique_ptr<korvex::CBtnMenu> menu_;
  // Set while the page writes into its own edits, so their change
  // notices are not taken for typing.
  bool settingText_ = false;
  // The insert controls' choices.
  uint8_t insertKey_ = 0x04;  // A
  int insertButton_ = 0;      // 0 left, 1 right, 2 middle
  bool capturingKey_ = false;
  // The hook stamps its reports with the moment of the input.
  bool eventTimes_ = false;
};
