/*
 * Claim creates or opens the named mutex; when the name already existed, the handle is closed
 * again and nothing is held.
 */
#include "framework/single_instance.h"

namespace korvex {

bool CSingleInstance::Claim(const wchar_t* name) {
  // Releasing first means a repeated claim never keeps the earlier handle.
  Release();
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;
  return true;
}

void CSingleInstance::Release() {
  if (mutex_) {
    CloseHandle(mutex_);
    mutex_ = nullptr;
  }
}

}  // namespace korvex
