#pragma once
// Hands the backend's events to the client on a thread of the library's own:
// interface changes as the client's monitor message, sent (SendMessageW) with
// wParam 1 and lParam pointing to a record on this thread's stack, so the
// record stays valid exactly until the window has handled it; input reports
// through the client's callback. Events keep their order; the backend only
// queues them and never waits for the client.
//
// Nothing queued is lost at the client's request:
//   - Flush returns once everything queued so far has been handed out, so a
//     start returns with the interfaces already present reported;
//   - Stop hands out what is still queued (a close event of an interface
//     pulled out just before is among it), then waits for the thread.
// While waiting, both let a monitor message that is being sent to the
// calling thread's window through, so calling them from the window's thread
// cannot deadlock. Called from the delivery thread itself (inside the
// callback), Flush returns at once. Stop, called there or while handling a
// sent message (whose sender may be the delivery thread), cannot wait: it
// drops what is queued and lets the thread end by itself once the client
// returns, holding a reference on the library until then.
//
// The records being sent at any moment are listed process-wide
// (IsRecordBeingDelivered), so a window handling a monitor message can tell
// a record of ours from a pointer some other sender made up.

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "hid/host_events.h"

namespace korvex::hid {

class CMessageDelivery final : public IHostEvents {
 public:
  // `callback` is read at each delivery, so the client may change it at any time.
  CMessageDelivery(HWND window, UINT message, const std::atomic<usbwarden::InputCallback>& callback);
  ~CMessageDelivery() override;  // Stop

  bool Start();
  // False when the events could not all be handed out within `timeoutMs`
  // (or the caller is the delivery thread).
  bool Flush(DWORD timeoutMs);
  void Stop();

  void InterfaceChanged(const usbwarden::DeviceState& state) override;
  void InputReport(uint16_t deviceId, const uint8_t* bytes, uint32_t length) override;

  // True while a monitor message carrying `record` is being sent by a
  // delivery thread of this library.
  static bool IsRecordBeingDelivered(const void* record);

 private:
  struct Event {
    bool isInput;
    usbwarden::DeviceState state;
    uint16_t deviceId;
    std::vector<uint8_t> bytes;
  };
  // Shared by the thread and this object, so the thread may outlive it.
  struct Shared {
    Shared();
    ~Shared();
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Event> queue;
    uint64_t queued = 0;     // events ever queued
    uint64_t handedOut = 0;  // events ever taken off the queue and handed out
    bool stopping = false;
    HANDLE handedOutEvent;  // set after each event handed out
  };

  static DWORD WINAPI ThreadMain(void* parameter);
  void Push(Event event);
  // Whether Stop may block this thread until the delivery thread has ended.
  bool MayWait() const;
  // Waits for `done`, letting messages sent to this thread's windows through.
  static bool WaitLettingSentMessagesThrough(HANDLE object, DWORD timeoutMs, const std::function<bool()>& done);

  HWND window_;
  UINT message_;
  const std::atomic<usbwarden::InputCallback>& callback_;
  std::shared_ptr<Shared> shared_;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
};

}  // namespace korvex::hid
