#include "hid/message_delivery.h"

#include <algorithm>

#include "hid/module_reference.h"

namespace korvex::hid {

namespace {

// What the thread needs, owned by the thread.
struct ThreadContext {
  std::shared_ptr<void> shared;  // keeps the queue alive
  HWND window;
  UINT message;
  const std::atomic<usbwarden::InputCallback>* callback;
  HMODULE module;  // the library's reference for the life of the thread
};

// The records the delivery threads of this process are sending right now.
class RecordsInFlight {
 public:
  static RecordsInFlight& Instance() {
    static RecordsInFlight records;
    return records;
  }
  void Add(const void* record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
  }
  void Remove(const void* record) {
    std::lock_guard lock(mutex_);
    records_.erase(std::find(records_.begin(), records_.end(), record));
  }
  bool Contains(const void* record) {
    std::lock_guard lock(mutex_);
    return std::find(records_.begin(), records_.end(), record) != records_.end();
  }

 private:
  std::mutex mutex_;
  std::vector<const void*> records_;
};

// Sends one monitor message; the record is listed as ours while it is sent.
void SendMonitorMessage(HWND window, UINT message, const usbwarden::DeviceState& state) {
  usbwarden::DeviceState record = state;  // valid until the window returns
  RecordsInFlight::Instance().Add(&record);
  SendMessageW(window, message, usbwarden::kMonitorEventWParam, reinterpret_cast<LPARAM>(&record));
  RecordsInFlight::Instance().Remove(&record);
}

}  // namespace

CMessageDelivery::Shared::Shared() : handedOutEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

CMessageDelivery::Shared::~Shared() {
  if (handedOutEvent) CloseHandle(handedOutEvent);
}

CMessageDelivery::CMessageDelivery(HWND window, UINT message, const std::atomic<usbwarden::InputCallback>& callback)
    : window_(window), message_(message), callback_(callback), shared_(std::make_shared<Shared>()) {}

CMessageDelivery::~CMessageDelivery() { Stop(); }

bool CMessageDelivery::IsRecordBeingDelivered(const void* record) {
  return record != nullptr && RecordsInFlight::Instance().Contains(record);
}

bool CMessageDelivery::Start() {
  auto* context = new ThreadContext{shared_, window_, message_, &callback_, ReferenceOwnModule()};
  thread_ = CreateThread(nullptr, 0, &CMessageDelivery::ThreadMain, context, 0, &threadId_);
  if (thread_ == nullptr) {
    if (context->module) FreeLibrary(context->module);
    delete context;
    return false;
  }
  return true;
}

bool CMessageDelivery::MayWait() const { return GetCurrentThreadId() != threadId_ && !InSendMessage(); }

bool CMessageDelivery::WaitLettingSentMessagesThrough(HANDLE object, DWORD timeoutMs,
                                                      const std::function<bool()>& done) {
  const ULONGLONG deadline = timeoutMs == INFINITE ? 0 : GetTickCount64() + timeoutMs;
  while (!done()) {
    DWORD wait = INFINITE;
    if (timeoutMs != INFINITE) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) return done();
      wait = static_cast<DWORD>(deadline - now);
    }
    const DWORD woke = MsgWaitForMultipleObjects(1, &object, FALSE, wait, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0 + 1) {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // handles the sent message
    } else if (woke == WAIT_FAILED) {
      return done();
    }
  }
  return true;
}

bool CMessageDelivery::Flush(DWORD timeoutMs) {
  if (thread_ == nullptr) return true;
  uint64_t target = 0;
  {
    std::lock_guard lock(shared_->mutex);
    target = shared_->queued;
  }
  const auto handedOut = [&] {
    std::lock_guard lock(shared_->mutex);
    return shared_->handedOut >= target;
  };
  if (handedOut()) return true;
  // Unlike Stop, a flush may wait while this thread handles a sent message:
  // the sender waiting for us cannot be this delivery's own thread, which
  // only sends what it has queued since it started.
  if (GetCurrentThreadId() == threadId_) return false;
  return WaitLettingSentMessagesThrough(shared_->handedOutEvent, timeoutMs, handedOut);
}

void CMessageDelivery::Stop() {
  if (thread_ == nullptr) return;
  const bool mayWait = MayWait();
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    // A thread that cannot wait would get what is left after it has returned,
    // mixed with whatever its client does next: that is dropped instead.
    if (!mayWait) shared_->queue.clear();
  }
  shared_->wake.notify_all();
  if (mayWait) {
    const HANDLE thread = thread_;
    WaitLettingSentMessagesThrough(thread, INFINITE, [thread] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; });
  }
  CloseHandle(thread_);
  thread_ = nullptr;
}

void CMessageDelivery::Push(Event event) {
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) return;
    shared_->queue.push_back(std::move(event));
    ++shared_->queued;
  }
  shared_->wake.notify_one();
}

void CMessageDelivery::InterfaceChanged(const usbwarden::DeviceState& state) { Push(Event{false, state, 0, {}}); }

void CMessageDelivery::InputReport(uint16_t deviceId, const uint8_t* bytes, uint32_t length) {
  Push(Event{true, {}, deviceId, std::vector<uint8_t>(bytes, bytes + length)});
}

DWORD WINAPI CMessageDelivery::ThreadMain(void* parameter) {
  std::unique_ptr<ThreadContext> context(static_cast<ThreadContext*>(parameter));
  const HMODULE module = context->module;
  {
    auto shared = std::static_pointer_cast<Shared>(context->shared);
    std::unique_lock lock(shared->mutex);
    for (;;) {
      shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
      if (shared->queue.empty()) break;  // stopping, and everything is handed out
      Event event = std::move(shared->queue.front());
      shared->queue.pop_front();
      lock.unlock();
      if (event.isInput) {
        if (const usbwarden::InputCallback callback = context->callback->load())
          callback(event.deviceId, event.bytes.data(), static_cast<uint32_t>(event.bytes.size()));
      } else {
        SendMonitorMessage(context->window, context->message, event.state);
      }
      lock.lock();
      ++shared->handedOut;
      SetEvent(shared->handedOutEvent);
    }
  }
  context.reset();
  if (module) FreeLibraryAndExitThread(module, 0);
  return 0;
}

}  // namespace korvex::hid
