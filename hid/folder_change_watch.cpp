/*
 * Opens a Win32 change notification on one folder for file-name, write and size changes, rearms it
 * after each signal, and closes it on destruction.
 */
#include "hid/folder_change_watch.h"

namespace korvex::hid {

// FALSE leaves subfolders unwatched; a failed open keeps INVALID_HANDLE_VALUE, so Watching() is
// false.
CFolderChangeWatch::CFolderChangeWatch(const std::filesystem::path& folder)
    : handle_(FindFirstChangeNotificationW(folder.c_str(), FALSE,
                                           FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                               FILE_NOTIFY_CHANGE_SIZE)) {}

CFolderChangeWatch::~CFolderChangeWatch() {
  if (Watching()) FindCloseChangeNotification(handle_);
}

// Returns false without rearming when the open failed.
bool CFolderChangeWatch::Rearm() { return Watching() && FindNextChangeNotification(handle_); }

}  // namespace korvex::hid
