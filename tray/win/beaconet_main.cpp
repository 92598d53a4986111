// Beaconet.exe: the Korvex tray program. An icon in the notification area
// that shows whether the keyboard is plugged in, tells when it comes and
// goes, opens Korvex and names the keyboard's current profile.

#include <windows.h>
#include <objbase.h>

#include "tray/win/tray_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The shell's "open" verb uses COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  int exitCode = 0;
  {
    CTrayApp app;
    exitCode = app.Run();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
