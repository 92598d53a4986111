#pragma once
// CMainFrameDlg: the main program's only window, a borderless skinned
// dialog that hosts the settings page of one device. The rules (which
// device, when to load and unload, where each message goes) are
// CMainFrameController's; this class turns window messages into its calls,
// binds the device's settings module, paints nothing of its own and lets the
// user drag it from any point.
//
// Every queued message of the program's message loop is pre-translated here
// once (QueueFilter, added to the application): the settings module's
// DllPreTranslateMessage first, then Escape and Enter key-downs are
// swallowed so that they never close the window, then the dialog's own
// keyboard handling. The program's own loops are the only ones that reach
// this filter (the settings module's dialogs pre-translate through the
// module), so it is also where held device switches are carried out: no
// code of the module is on the stack there.

#include <windows.h>

#include <memory>
#include <string>

#include "framework/dialog.h"
#include "mainframe/core/main_frame_controller.h"
#include "mainframe/core/switch_device.h"
#include "mainframe/frame_skin.h"
#include "mainframe/setting_module_binding.h"
#include "store/windows_app_data_locator.h"
#include "store/windows_registry.h"

class CMainFrameDlg final : public korvex::CDialog, private IMainFrameWindow {
 public:
  // Builds the device list. `frame` is the program's frame skin.
  explicit CMainFrameDlg(CFrameSkin& frame);
  // Destroys the window if it still exists; the device list then remembers
  // the current device.
  ~CMainFrameDlg() override;

  korvex::CMessageFilter& QueueFilter() { return queueFilter_; }
  // The folder of the current device's module (the program's folder at first).
  std::wstring ModuleFolder() const;

  // The application's filter does the pre-translation, once per message.
  bool PreTranslateMessage(MSG&) override { return false; }

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  class CQueueFilter final : public korvex::CMessageFilter {
   public:
    explicit CQueueFilter(CMainFrameDlg& owner) : owner_(owner) {}
    bool PreTranslateMessage(MSG& msg) override { return owner_.PreTranslateQueuedMessage(msg); }

   private:
    CMainFrameDlg& owner_;
  };

  bool PreTranslateQueuedMessage(MSG& msg);
  void OnPaint();

  // IMainFrameWindow
  void ShowNoDeviceWarning() override;
  void PostClose() override;
  bool ModalLoopOpen() override;
  void PostWakeUp() override;

  CFrameSkin& frame_;
  CWindowsRegistry registry_;
  CWindowsAppDataLocator appData_;
  CSwitchDevice devices_;
  CSettingModuleBinding module_;
  CMainFrameController controller_;
  CQueueFilter queueFilter_{*this};
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
};

