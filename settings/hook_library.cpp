#include "settings/hook_library.h"

namespace {

template <typename Function>
Function Export(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

CHookLibrary::CHookLibrary(const std::filesystem::path& file)
    : module_(LoadLibraryW(file.c_str())),
      install_(Export<InstallFunction>(module_, "installhook")),
      enable_(Export<EnableFunction>(module_, "enablehook")),
      remove_(Export<RemoveFunction>(module_, "removehook")),
      removeMouse_(Export<RemoveFunction>(module_, "removemousehook")),
      eventTimes_(Export<EnableFunction>(module_, "reporteventtimes")) {}

CHookLibrary::~CHookLibrary() {
  if (!module_) return;
  // The hooks must not outlive the code they run.
  Enable(false);
  Remove();
  FreeLibrary(module_);
}

void CHookLibrary::Install(HWND window) {
  if (install_) install_(window);
}

void CHookLibrary::Enable(bool enable) {
  if (enable_) enable_(enable ? TRUE : FALSE);
}

bool CHookLibrary::ReportEventTimes(bool on) {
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
