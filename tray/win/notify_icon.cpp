/*
 * Wraps Shell_NotifyIconW for one icon, known by its owner window and id. Data fills the fields
 * every request shares; Add registers the icon with callback message, picture and tip, Update and
 * ShowBalloon change it, and Remove deletes it. While added_ is false, Update and ShowBalloon
 * return false and Remove does nothing. CopyCut cuts texts longer than a fixed field so its
 * closing null always fits.
 */
#include "tray/win/notify_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>

namespace {

template <size_t N>
void CopyCut(wchar_t (&field)[N], const std::wstring& text) {
  const size_t count = std::min(text.size(), N - 1);
  std::copy_n(text.begin(), count, field);
  field[count] = L'\0';
}

}  // namespace

NOTIFYICONDATAW CNotifyIcon::Data(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner_;
  data.uID = id_;
  data.uFlags = flags;
  data.uCallbackMessage = callbackMessage_;
  return data;
}

bool CNotifyIcon::Add(HWND owner, HICON icon, const std::wstring& tip) {
  // Adding again for the same owner only modifies the icon; a new owner, or an icon forgotten
  // after the taskbar was re-created, goes through NIM_ADD.
  if (added_ && owner == owner_) return Update(icon, tip);
  owner_ = owner;
  NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  data.hIcon = icon;
  CopyCut(data.szTip, tip);
  added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  return added_;
}

bool CNotifyIcon::Update(HICON icon, const std::wstring& tip) {
  if (!added_) return false;
  NOTIFYICONDATAW data = Data(NIF_ICON | NIF_TIP);
  data.hIcon = icon;
  CopyCut(data.szTip, tip);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

bool CNotifyIcon::ShowBalloon(const std::wstring& title, const std::wstring& text) {
  if (!added_) return false;
  NOTIFYICONDATAW data = Data(NIF_INFO);
  CopyCut(data.szInfoTitle, title);
  CopyCut(data.szInfo, text);
  data.dwInfoFlags = NIIF_INFO;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void CNotifyIcon::Remove() {
  if (!added_) return;
  NOTIFYICONDATAW data = Data(0);
  Shell_NotifyIconW(NIM_DELETE, &data);
  added_ = false;
}
