#pragma once
// CNotifyIcon: one icon in the notification area, owned by a window that
// gets its mouse events as `callbackMessage` (lParam: the mouse message).

#include <windows.h>
#include <shellapi.h>

#include <string>

class CNotifyIcon {
 public:
  CNotifyIcon(UINT id, UINT callbackMessage) : id_(id), callbackMessage_(callbackMessage) {}
  ~CNotifyIcon() { Remove(); }
  CNotifyIcon(const CNotifyIcon&) = delete;
  CNotifyIcon& operator=(const CNotifyIcon&) = delete;

  // Adds the icon of `owner`, or changes it when it is there already. False
  // when the notification area refused it (no taskbar yet): Add again once
  // the taskbar tells that it was created.
  bool Add(HWND owner, HICON icon, const std::wstring& tip);
  // Changes the picture and the tip of an added icon.
  bool Update(HICON icon, const std::wstring& tip);
  // A balloon at the icon; false when it is not added or it was refused.
  bool ShowBalloon(const std::wstring& title, const std::wstring& text);
  // The taskbar was created anew (Explorer restarted): the old icon is gone
  // with it, so it counts as not added.
  void Forget() { added_ = false; }
  void Remove();

  bool Added() const { return added_; }

 private:
  NOTIFYICONDATAW Data(UINT flags) const;

  UINT id_;
  UINT callbackMessage_;
  HWND owner_ = nullptr;
  bool added_ = false;
};
