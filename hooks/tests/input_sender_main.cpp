// Sends real input from a process of its own, as another program (or the
// user) would: each argument is one key stroke or click, sent with SendInput
// as a press and then a release.
//
//   key:HEX           the key with that virtual-key code
//   xkey:HEX          the same as an extended key (arrows, right Ctrl, ...)
//   key:HEX@AGE       the key with a time stamp AGE ms before the tick count
//                     now (a negative AGE puts it in the future)
//   left:X:Y, right:X:Y, middle:X:Y   a click of that button at a screen point
//
// Exit code 0 when every event was taken by the system, 2 for a bad argument.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Send(INPUT input) { return SendInput(1, &input, sizeof(input)) == 1; }

// `age`: the time stamp that many ms before now; without it the system
// stamps the events.
bool Key(WORD virtualKey, bool extended, const wchar_t* age) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  if (age) input.ki.time = GetTickCount() - static_cast<DWORD>(wcstol(age, nullptr, 10));
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
  if (!Send(input)) return false;
  input.ki.dwFlags |= KEYEVENTF_KEYUP;
  return Send(input);
}

bool Click(DWORD down, DWORD up, int x, int y) {
  if (!SetCursorPos(x, y)) return false;
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down;
  if (!Send(input)) return false;
  input.mi.dwFlags = up;
  return Send(input);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    const size_t colon = arg.find(L':');
    const std::wstring kind = arg.substr(0, colon);
    const wchar_t* rest = colon == std::wstring::npos ? L"" : arg.c_str() + colon + 1;
    bool sent = false;
    if (kind == L"key" || kind == L"xkey") {
      const wchar_t* age = wcschr(rest, L'@');
      sent = Key(static_cast<WORD>(wcstoul(rest, nullptr, 16)), kind == L"xkey", age ? age + 1 : nullptr);
    } else {
      int x = 0, y = 0;
      if (swscanf(rest, L"%d:%d", &x, &y) != 2) return 2;
      if (kind == L"left") sent = Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, x, y);
      else if (kind == L"right") sent = Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, x, y);
      else if (kind == L"middle") sent = Click(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, x, y);
      else return 2;
    }
    if (!sent) return 1;
  }
  return 0;
}
