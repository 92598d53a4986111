/*
 * Provides the helpers the control tests share: a popup host window at a fixed screen origin that
 * logs WM_COMMAND and any message listed in alsoRecord, message pumping through the application's
 * pre-translation, mouse input sent through SendInput, and pixels or whole pictures read back from
 * the screen. The mouse helpers only queue input, so a window sees it when a later Pump or
 * DrainMessages dispatches it. PixelOf and SaveWindowPicture first dispatch everything queued, so
 * pending paints happen before the screen is read.
 */
#include "controls/tests/control_test_support.h"

#include <filesystem>
#include <fstream>

#include "framework/device_contexts.h"
#include "framework/dib_section.h"
#include "framework/tests/message_pump.h"

namespace korvex::test {
namespace {

// Screen position of every host window's top-left corner, so a given client point of a child maps
// to the same screen point in each run.
constexpr POINT kHostOrigin{60, 60};

// Queues one mouse event; only when MOUSEEVENTF_ABSOLUTE is set is a position sent, otherwise a
// button event happens wherever the pointer already is.
void SendMouse(DWORD flags, POINT screen = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // For example, on a 1920-wide screen x = 100 gives (6553600 + 1919) / 1920 = 3414, and 3414 *
    // 1920 / 65536 = 100.02 truncates back to 100, whereas plain division would give 3413, which
    // truncates to 99.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Normalised to 0..65535, rounded up so that the system's truncation
    // lands on the pixel itself.
    input.mi.dx = static_cast<LONG>((screen.x * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>((screen.y * 65536LL + height - 1) / height);
  }
  SendInput(1, &input, sizeof(input));
}

}  // namespace

// Sets every pixel of a new DIB section to the colour's red, green and blue, then returns the
// bitmap that Release takes out of it.
CBitmap SolidPicture(int width, int height, COLORREF colour) {
  CDibSection dib = CDibSection::Create(width, height);
  for (pixels::Pixel& p : dib.Pixels())
    p = pixels::MakePixel(GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return dib.Release();
}

// Made visible and brought to the foreground and active so that the synthetic keyboard and mouse
// input reaches it and its children.
HostWindow::HostWindow(SIZE size) {
  const RECT place{kHostOrigin.x, kHostOrigin.y, kHostOrigin.x + size.cx, kHostOrigin.y + size.cy};
  Create({0, LoadCursor(nullptr, IDC_ARROW), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))}, 0,
         L"controls test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, place, nullptr);
  SetForegroundWindow(Handle());
  SetActiveWindow(Handle());
}

// For WM_COMMAND, wParam carries both the control ID and the notification code, so one call counts
// one kind of notification from one control.
size_t HostWindow::Count(UINT message, WPARAM wParam) const {
  size_t count = 0;
  for (const Received& r : received) count += r.message == message && r.wParam == wParam;
  return count;
}

POINT HostWindow::ScreenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

// The callback runs after the push, so it already finds the message at the back of received;
// either way the framework then handles the message as usual.
LRESULT HostWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  bool record = message == WM_COMMAND;
  for (UINT m : alsoRecord) record = record || m == message;
  if (record) {
    received.push_back({message, wParam, lParam});
    if (onReceived) onReceived(received.back());
  }
  return CWindow::WindowProc(message, wParam, lParam);
}

// Goes through the current application so messages pass its PreTranslateMessage as in the running
// program.
bool Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return PumpUntil(done, timeout, CApp::Current());
}

// A condition that never holds makes Pump run for the whole time.
void PumpFor(std::chrono::milliseconds time) { Pump([] { return false; }, time); }

// Never waits: returns as soon as the queue is empty. A WM_QUIT it meets is posted again so that
// an outer loop still sees it.
void DrainMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (CApp* app = CApp::Current(); app && app->PreTranslateMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// SendInput only queues the move, so a press sent straight after could land at the old position;
// if the cursor never arrives, Pump gives up after its default timeout and the function returns
// anyway.
void MoveMouse(POINT screen) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
  // Until the system has taken the move in.
  Pump([&] {
    POINT at{};
    return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
  });
}

void PressLeft() { SendMouse(MOUSEEVENTF_LEFTDOWN); }
void ReleaseLeft() { SendMouse(MOUSEEVENTF_LEFTUP); }
void PressRight() { SendMouse(MOUSEEVENTF_RIGHTDOWN); }
void ReleaseRight() { SendMouse(MOUSEEVENTF_RIGHTUP); }

void Click(POINT screen) {
  MoveMouse(screen);
  PressLeft();
  ReleaseLeft();
}

// UpdateWindow sends any pending WM_PAINT at once, so the pixel shows the latest invalidation.
COLORREF PixelOf(HWND window, int x, int y) {
  DrainMessages();
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return colour;
}

// Copies the window's whole rectangle from the screen into a DIB section, then writes a file
// header, an info header and the DIB's pixel bytes as they are.
void SaveWindowPicture(HWND window, const std::wstring& path) {
  test::DrainMessages();
  RECT area;
  GetWindowRect(window, &area);
  const int width = area.right - area.left, height = area.bottom - area.top;
  CDibSection shot = CDibSection::Create(width, height);
  // Nothing is written when the DIB section could not be made.
  if (!shot) return;
  {
    // From the screen, so pop-ups over the window show as the user sees them.
    HDC screen = GetDC(nullptr);
    CMemoryDC memory(screen);
    CSelectObject select(memory, shot.Handle());
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  const auto pixels = shot.Pixels();
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = -height;  // rows from the top
  info.biPlanes = 1;
  info.biBitCount = 32;
  const DWORD size = static_cast<DWORD>(pixels.size_bytes());
  const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(info);
  // 0x4D42 is the BMP signature; the pixels start right after the two headers, and the file size
  // is that offset plus the pixel bytes.
  const BITMAPFILEHEADER file{0x4D42, offset + size, 0, 0, offset};
  // Creates only the innermost folder of the path, and its result is not checked, so an already
  // existing folder does no harm.
  CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), nullptr);
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&info), sizeof(info));
  out.write(reinterpret_cast<const char*>(pixels.data()), size);
}

}  // namespace korvex::test
