/*
 * Loads one hook library from a full path and looks up its five exports by name once, in the
 * constructor. Each call goes through the matching function pointer and does nothing when that
 * pointer is null, so a failed load or a missing export quietly turns the call off. The destructor
 * turns the hooks off and takes them out before it frees the library.
 */
#include "settings/hook_library.h"

namespace {

template <typename Function>
Function Export(HMODULE module, const char* name) {
  // A null module gives a null pointer, so after a failed load every member pointer is null and
  // every call does nothing.
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

std::wstring SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text, which is why LocalFree
  // follows; if the lookup fails, text stays null and the message is "error " followed by the code
  // in decimal.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = text ? text : L"error " + std::to_wstring(code);
  LocalFree(text);
  return message;
}

}  // namespace

CHookLibrary::CHookLibrary(const std::filesystem::path& file)
    : module_(LoadLibraryW(file.c_str())),
      error_(module_ ? std::wstring() : SystemMessage(GetLastError())),
      install_(Export<InstallFunction>(module_, "installhook")),
      enable_(Export<EnableFunction>(module_, "enablehook")),
      remove_(Export<RemoveFunction>(module_, "removehook")),
      removeMouse_(Export<RemoveFunction>(module_, "removemousehook")),
      eventTimes_(Export<EnableFunction>(module_, "reporteventtimes")) {}

CHookLibrary::~CHookLibrary() {
  // A library that never loaded has nothing to turn off or free.
  if (!module_) return;
  // The hooks must not outlive the code they run.
  Enable(false);
  Remove();
  FreeLibrary(module_);
}

bool CHookLibrary::Complete(bool mouseRemoval) const {
  // removemousehook is required only when asked for; reporteventtimes is never required.
  return install_ && enable_ && remove_ && (!mouseRemoval || removeMouse_);
}

void CHookLibrary::Install(HWND window) {
  if (install_) install_(window);
}

void CHookLibrary::Enable(bool enable) {
  if (enable_) enable_(enable ? TRUE : FALSE);
}

bool CHookLibrary::ReportEventTimes(bool on) {
  // A missing export reports false, so the caller can tell that event times will not arrive.
  if (!eventTimes_) return false;
  eventTimes_(on ? TRUE : FALSE);
  return true;
}

void CHookLibrary::Remove() {
  if (remove_) remove_();
}

void CHookLibrary::RemoveMouse() {
  if (removeMouse_) removeMouse_();
}
