#pragma once
// A change notification on a folder: its handle is signalled when a file in
// the folder is created, renamed, deleted or written, so a window can wait
// for it beside its messages (MsgWaitForMultipleObjects) and spend nothing
// while nothing changes.

#include <windows.h>

#include <filesystem>

namespace korvex::hid {

class CFolderChangeWatch {
 public:
  explicit CFolderChangeWatch(const std::filesystem::path& folder);
  ~CFolderChangeWatch();
  CFolderChangeWatch(const CFolderChangeWatch&) = delete;
  CFolderChangeWatch& operator=(const CFolderChangeWatch&) = delete;

  bool Watching() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Signalled on a change; wait on it only while Watching().
  HANDLE Handle() const { return handle_; }
  // Takes the signal back and waits for the next change; call it before
  // reading what changed, so a change made during the read is not missed.
  bool Rearm();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace korvex::hid
