// Korvex.exe: the main program. A skinned window that shows the settings page
// of one registered device, loaded from that device's settings module, and
// steps to the previous or next plugged device on request.

#include <windows.h>
#include <ole2.h>

#include "mainframe/main_frame_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Pictures are decoded through OLE on this thread.
  const HRESULT ole = OleInitialize(nullptr);
  int exitCode = 0;
  {
    CMainFrameApp app;
    exitCode = app.Run();
  }
  if (SUCCEEDED(ole)) OleUninitialize();
  return exitCode;
}
