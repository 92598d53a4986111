// KorvexPost: finds a window by its window name and posts it a message, or
// waits for a window to appear or to go away, or prints its rectangle. Used
// by run.sh and the end-to-end tests to act as the suite's other programs do.
//
//   KorvexPost post NAME MESSAGE [WPARAM [LPARAM]]   exit 0 when posted, 1 when no such window
//   KorvexPost wait NAME TIMEOUT_MS                  exit 0 once the window exists, 1 at the deadline
//   KorvexPost wait-gone NAME TIMEOUT_MS             exit 0 once no such window exists, 1 at the deadline
//   KorvexPost wait-visible NAME TIMEOUT_MS          exit 0 once the window is shown, 1 at the deadline
//   KorvexPost rect NAME                             prints "left top right bottom visible"
//   KorvexPost count NAME                            prints how many top-level windows have that name
//   KorvexPost post-to-process NAME MESSAGE WPARAM LPARAM
//   KorvexPost send-to-process NAME MESSAGE WPARAM LPARAM
//                                                    posts (or sends, waiting at most 5 s for each answer)
//                                                    to every top-level window of the process that owns
//                                                    the window NAME, unnamed ones included; prints how
//                                                    many windows it reached
//   KorvexPost foreground                            prints the image name of the foreground window's
//                                                    process, found as the service finds it
//   KorvexPost children NAME                         prints every window inside the top-level window NAME,
//                                                    one line each, tab-separated: handle, parent handle,
//                                                    screen rectangle "left top right bottom", visible,
//                                                    enabled, window text
//   KorvexPost at X Y                                prints the top-level window at a screen point:
//                                                    handle, "left top right bottom", window text
// Numbers are decimal or 0x-hexadecimal. A wrong command line exits 2. Every
// failure but a wait's deadline says why on stderr, so a run that ends
// without a word is one Wine lost.
// Everything is printed in UTF-8, so window texts in any language come
// through whole.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "service/controller/win/foreground_program.h"
#include "tests/e2e/helpers/command_line_numbers.h"

namespace {

constexpr int kFailed = 1, kBadArguments = 2;
constexpr DWORD kPollMs = 10;

int Usage() {
  std::fwprintf(stderr,
                L"usage: KorvexPost post NAME MESSAGE [WPARAM [LPARAM]] | wait NAME MS | wait-gone NAME MS | "
                L"wait-visible NAME MS | rect NAME | count NAME | post-to-process NAME MESSAGE WPARAM LPARAM | "
                L"send-to-process NAME MESSAGE WPARAM LPARAM | foreground | children NAME | at X Y\n");
  return kBadArguments;
}

HWND Find(const wchar_t* name) { return FindWindowW(nullptr, name); }

// Polls `condition` until it holds or `timeoutMs` have passed.
bool WaitFor(const std::function<bool()>& condition, long long timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPollMs);
  }
}

int Post(int argc, wchar_t** argv) {
  if (argc < 4 || argc > 6) return Usage();
  const auto message = ParseNumber(argv[3]);
  const auto wParam = argc > 4 ? ParseNumber(argv[4]) : std::optional<long long>(0);
  const auto lParam = argc > 5 ? ParseNumber(argv[5]) : std::optional<long long>(0);
  if (!message || !wParam || !lParam) return Usage();
  const HWND window = Find(argv[2]);
  if (!window) {
    std::fwprintf(stderr, L"KorvexPost: no window named \"%ls\"\n", argv[2]);
    return kFailed;
  }
  if (!PostMessageW(window, static_cast<UINT>(*message), static_cast<WPARAM>(*wParam), static_cast<LPARAM>(*lParam)))
    return kFailed;
  return 0;
}

int Wait(int argc, wchar_t** argv, const std::function<bool(HWND)>& condition) {
  if (argc != 4) return Usage();
  const auto timeout = ParseNumber(argv[3]);
  if (!timeout || *timeout < 0) return Usage();
  const wchar_t* name = argv[2];
  return WaitFor([&] { return condition(Find(name)); }, *timeout) ? 0 : kFailed;
}

int Count(int argc, wchar_t** argv) {
  if (argc != 3) return Usage();
  struct Search {
    const wchar_t* name;
    int found;
  } search{argv[2], 0};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* s = reinterpret_cast<Search*>(parameter);
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        if (std::wcscmp(text, s->name) == 0) ++s->found;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  std::wprintf(L"%d\n", search.found);
  return 0;
}

int Rect(int argc, wchar_t** argv) {
  if (argc != 3) return Usage();
  const HWND window = Find(argv[2]);
  RECT rect{};
  if (!window || !GetWindowRect(window, &rect)) {
    std::fwprintf(stderr, L"KorvexPost: no window named \"%ls\"\n", argv[2]);
    return kFailed;
  }
  std::wprintf(L"%ld %ld %ld %ld %d\n", rect.left, rect.top, rect.right, rect.bottom, IsWindowVisible(window) ? 1 : 0);
  return 0;
}

// The top-level windows of the process that owns `window`.
std::vector<HWND> WindowsOfProcess(HWND window) {
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{0, {}};
  GetWindowThreadProcessId(window, &search.process);
  EnumWindows(
      [](HWND candidate, LPARAM parameter) -> BOOL {
        auto* s = reinterpret_cast<Search*>(parameter);
        DWORD process = 0;
        GetWindowThreadProcessId(candidate, &process);
        if (process == s->process) s->found.push_back(candidate);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int ToProcess(int argc, wchar_t** argv, bool send) {
  if (argc != 6) return Usage();
  const auto message = ParseNumber(argv[3]);
  const auto wParam = ParseNumber(argv[4]);
  const auto lParam = ParseNumber(argv[5]);
  if (!message || !wParam || !lParam) return Usage();
  const HWND window = Find(argv[2]);
  if (!window) {
    std::fwprintf(stderr, L"KorvexPost: no window named \"%ls\"\n", argv[2]);
    return kFailed;
  }
  int reached = 0;
  for (HWND target : WindowsOfProcess(window)) {
    const auto m = static_cast<UINT>(*message);
    const auto w = static_cast<WPARAM>(*wParam);
    const auto l = static_cast<LPARAM>(*lParam);
    DWORD_PTR answer = 0;
    const bool ok = send ? SendMessageTimeoutW(target, m, w, l, SMTO_ABORTIFHUNG, 5000, &answer) != 0
                         : PostMessageW(target, m, w, l) != FALSE;
    if (ok) ++reached;
  }
  std::wprintf(L"%d\n", reached);
  return reached > 0 ? 0 : kFailed;
}

int Children(int argc, wchar_t** argv) {
  if (argc != 3) return Usage();
  const HWND window = Find(argv[2]);
  if (!window) {
    std::fwprintf(stderr, L"KorvexPost: no window named \"%ls\"\n", argv[2]);
    return kFailed;
  }
  EnumChildWindows(
      window,
      [](HWND child, LPARAM) -> BOOL {
        RECT rect{};
        GetWindowRect(child, &rect);
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        std::wprintf(L"%p\t%p\t%ld %ld %ld %ld\t%d\t%d\t%ls\n", static_cast<void*>(child),
                     static_cast<void*>(GetParent(child)), rect.left, rect.top, rect.right, rect.bottom,
                     IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0, text);
        return TRUE;
      },
      0);
  return 0;
}

int At(int argc, wchar_t** argv) {
  if (argc != 4) return Usage();
  const auto x = ParseNumber(argv[2]);
  const auto y = ParseNumber(argv[3]);
  if (!x || !y) return Usage();
  const HWND window = GetAncestor(WindowFromPoint(POINT{static_cast<LONG>(*x), static_cast<LONG>(*y)}), GA_ROOT);
  if (!window) {
    std::fwprintf(stderr, L"KorvexPost: no window at %ls %ls\n", argv[2], argv[3]);
    return kFailed;
  }
  RECT rect{};
  GetWindowRect(window, &rect);
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  std::wprintf(L"%p\t%ld %ld %ld %ld\t%ls\n", static_cast<void*>(window), rect.left, rect.top, rect.right,
               rect.bottom, text);
  return 0;
}

int Foreground() {
  const std::optional<std::u16string> name = ForegroundProgramImageName();
  if (!name) {
    std::fwprintf(stderr, L"KorvexPost: no foreground program\n");
    return kFailed;
  }
  std::wprintf(L"%ls\n", std::wstring(name->begin(), name->end()).c_str());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_U8TEXT);
  if (argc == 2 && std::wstring_view(argv[1]) == L"foreground") return Foreground();
  if (argc < 3) return Usage();
  const std::wstring_view verb = argv[1];
  if (verb == L"post") return Post(argc, argv);
  if (verb == L"wait") return Wait(argc, argv, [](HWND w) { return w != nullptr; });
  if (verb == L"wait-gone") return Wait(argc, argv, [](HWND w) { return w == nullptr; });
  if (verb == L"wait-visible") return Wait(argc, argv, [](HWND w) { return w && IsWindowVisible(w); });
  if (verb == L"rect") return Rect(argc, argv);
  if (verb == L"count") return Count(argc, argv);
  if (verb == L"post-to-process") return ToProcess(argc, argv, false);
  if (verb == L"send-to-process") return ToProcess(argc, argv, true);
  if (verb == L"children") return Children(argc, argv);
  if (verb == L"at") return At(argc, argv);
  return Usage();
}
