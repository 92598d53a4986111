/*
 * Shows the virtual keyboard's lights in a window and keeps them current. CLightsWindow holds the
 * key places, wording and font, and rereads the state file in Reload. Reload repaints only when
 * the parsed state differs. RunLightsWindow loads the layout and strings from the program's folder
 * and watches the keyboard's folder. Its loop waits on both the folder-change handle and the
 * message queue, so a change calls Reload on the window's own thread.
 */
#include "hid/vkb_lights_window.h"

#include <cstdio>
#include <system_error>

#include "devsim/state_json.h"
#include "framework/device_contexts.h"
#include "framework/gdi_objects.h"
#include "framework/module_folder.h"
#include "framework/offscreen_paint.h"
#include "framework/window_placement.h"
#include "hid/folder_change_watch.h"
#include "hid/vkb_state_files.h"
#include "xml/file_bytes.h"
#include "xml/xml_document.h"

namespace korvex::hid {

namespace {

// The page's graphite and text colours.
constexpr COLORREF kBackground = RGB(0x15, 0x17, 0x1C);
constexpr COLORREF kKeyEdge = RGB(0x0B, 0x0C, 0x0F);
constexpr COLORREF kUnlitKey = RGB(0x2A, 0x2E, 0x37);
constexpr COLORREF kTitleText = RGB(0xE6, 0xE8, 0xEE);
constexpr COLORREF kDetailsText = RGB(0x7B, 0x82, 0x8F);
constexpr COLORREF kAccent = RGB(0x00, 0xD9, 0xFF);

// The window opens with the keys at three quarters of the page's size, or
// smaller where that is what fits beside the suite, down to this.
constexpr double kLargestOpeningScale = 0.75, kSmallestOpeningScale = 0.3;
constexpr int kTitleFontHeight = 22, kDetailsFontHeight = 15;

// Each UTF-16 unit is widened unit by unit, which matches the 16-bit wchar_t of Windows.
std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

RECT ToRect(const ViewRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// A negative height asks GDI for a character height in pixels rather than a cell height.
CFont MakeFont(const std::wstring& face, int height, int weight) {
  return CFont(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face.c_str()));
}

void DrawLine(HDC dc, const std::u16string& text, const ViewRect& where, HFONT font, COLORREF colour) {
  CSelectObject selected(dc, font);
  SetTextColor(dc, colour);
  RECT rect = ToRect(where);
  const std::wstring wide = Wide(text);
  // DT_NOPREFIX keeps '&' literal, and DT_END_ELLIPSIS shortens a line wider than its rectangle.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void DrawKey(HDC dc, const ViewRect& rect, COLORREF fill, int corner) {
  CBrush brush(CreateSolidBrush(fill));
  CPen pen(CreatePen(PS_SOLID, 1, kKeyEdge));
  CSelectObject selectedBrush(dc, brush);
  CSelectObject selectedPen(dc, pen);
  RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

// The suite's main window when it is on the screen.
HWND VisibleSuiteWindow() {
  // The suite's window is found by its title. When it is missing or hidden, Open keeps the default
  // placement.
  HWND suite = FindWindowW(nullptr, L"Korvex");
  return suite && IsWindowVisible(suite) ? suite : nullptr;
}

}  // namespace

CLightsWindow::CLightsWindow(std::filesystem::path stateFile, std::vector<KeyPlace> places, LightsWording wording,
                             std::wstring fontFace)
    : stateFile_(std::move(stateFile)),
      places_(std::move(places)),
      wording_(std::move(wording)),
      fontFace_(std::move(fontFace)) {}

bool CLightsWindow::Open() {
  // Reload runs before the window exists so the first paint already has the state; its invalidate
  // step is skipped while there is no handle.
  Reload();
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW, kExStyle = 0;
  RECT frame{0, 0, 0, 0};
  // Adjusting an empty rectangle yields what the frame adds to each side, so the frame size is the
  // adjusted width and height.
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const ViewSize frameSize{frame.right - frame.left, frame.bottom - frame.top};
  const ViewSize client = ClientSizeFor(places_, kLargestOpeningScale);
  const int width = client.width + frameSize.width, height = client.height + frameSize.height;
  RECT place{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + width, CW_USEDEFAULT + height};
  RECT suite;
  if (HWND suiteWindow = VisibleSuiteWindow(); suiteWindow && GetWindowRect(suiteWindow, &suite)) {
    const RECT work = MonitorWorkArea(suiteWindow);
    const ViewOpening opening = OpenBeside(places_, {suite.left, suite.top, suite.right, suite.bottom},
                                           {work.left, work.top, work.right, work.bottom}, frameSize,
                                           kLargestOpeningScale, kSmallestOpeningScale);
    // The scale is carried by the window size: Paint refits the keys to whatever client area
    // results.
    place = ToRect(opening.window);
  }
  WindowClassParams windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.cursor = LoadCursorW(nullptr, IDC_ARROW);
  if (!Create(windowClass, kExStyle, kLightsWindowName, kStyle, place, nullptr)) return false;
  // SW_SHOWNOACTIVATE opens the window without taking focus from the window in front.
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(Handle());
  return true;
}

void CLightsWindow::Reload() {
  std::string text;
  std::error_code ec;
  // A missing file means factory state; a file that cannot be read is skipped, and the next change
  // notification retries it.
  if (!std::filesystem::exists(stateFile_, ec)) {
    text.clear();  // no file yet: the keyboard is as it left the factory
  } else if (!xml::ReadFileBytes(stateFile_, text, nullptr)) {
    return;  // being replaced: the next change notification reads it
  }
  // Unchanged text is skipped, but empty text is always processed so a missing file still yields
  // factory state.
  if (text == stateText_ && !stateText_.empty()) return;
  devsim::KeyboardState state = devsim::FactoryState();
  // On a parse failure, neither stateText_ nor state_ changes, so the same text is parsed again at
  // the next notification.
  if (!text.empty() && !devsim::StateFromJsonText(text, state)) return;
  stateText_ = std::move(text);
  if (state == state_) return;
  state_ = state;
  // Background erase is off because Paint fills the whole client area.
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT CLightsWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT: {
      CPaintDC dc(Handle());
      RECT client;
      GetClientRect(Handle(), &client);
      // Drawing into an offscreen buffer avoids the flicker of painting each key on screen.
      COffscreenPaint buffer(dc, client);
      Paint(buffer.Dc(), client);
      return 0;
    }
    case WM_DESTROY:
      // Ends RunLightsWindow's loop, which returns this exit code of 0.
      PostQuitMessage(0);
      return 0;
    default:
      return CWindow::WindowProc(message, wParam, lParam);
  }
}

void CLightsWindow::Paint(HDC dc, const RECT& client) const {
  CBrush background(CreateSolidBrush(kBackground));
  FillRect(dc, &client, background);
  const LightsLayout layout = LayoutWindow(client.right - client.left, client.bottom - client.top);

  SetBkMode(dc, TRANSPARENT);
  const LightsCaption caption = CaptionFor(state_, wording_);
  const CFont titleFont = MakeFont(fontFace_, kTitleFontHeight, FW_SEMIBOLD);
  const CFont detailsFont = MakeFont(fontFace_, kDetailsFontHeight, FW_NORMAL);
  DrawLine(dc, caption.title, layout.title, titleFont, kTitleText);
  DrawLine(dc, caption.details, layout.details, detailsFont, kDetailsText);
  // A 48x2 accent bar sits 5 pixels below the details line.
  const RECT accent{layout.title.left, layout.details.bottom + 5, layout.title.left + 48, layout.details.bottom + 7};
  CBrush accentBrush(CreateSolidBrush(kAccent));
  FillRect(dc, &accent, accentBrush);

  const ViewTransform transform = FitKeys(places_, layout.keys);
  if (transform.scale <= 0) return;
  // Corners scale with the keys but never go under 2 pixels; for example, scale 0.75 gives 6.
  const int corner = std::max(2, static_cast<int>(8 * transform.scale));
  // A key that reaches over a neighbour's place is drawn first, without the
  // neighbour's place, so the neighbour drawn after it keeps its gap.
  for (const bool overlapping : {true, false}) {
    for (const KeyPlace& place : places_) {
      // The first pass draws only keys with cut-outs, and the second pass draws the rest. The
      // cut-outs are filled with background right after their key, so the neighbours drawn later
      // sit in a clear gap.
      if (place.cutOuts.empty() != !overlapping) continue;
      const std::optional<devsim::Rgb> colour = KeyColour(state_, place.matrixPosition);
      DrawKey(dc, transform.Map(place.rect), colour ? RGB(colour->red, colour->green, colour->blue) : kUnlitKey,
              corner);
      for (const ViewRect& cut : place.cutOuts) {
        const RECT gap = ToRect(transform.Map(cut));
        FillRect(dc, &gap, background);
      }
    }
  }
}

int RunLightsWindow(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error is ignored: when the folder still cannot be made, the watch fails and a message
  // reports it.
  std::filesystem::create_directories(folder, ec);  // the keyboard makes it too; watching needs it now

  const std::filesystem::path programFolder = ModuleFolder();
  CXmlDocument layout, strings;
  layout.LoadFile(programFolder / "KeyboardButtons.xml");
  strings.LoadFile(programFolder / "Strings.xml");
  std::vector<KeyPlace> places = KeyPlacesFromLayout(layout);
  if (places.empty())
    std::fputs("KorvexVkb: no key places in KeyboardButtons.xml next to the program; only the caption is drawn\n",
               stderr);
  std::u16string face = GetXmlValue(strings, u"GLOBAL", u"FONT");
  // This font is used when the strings give no face.
  if (face.empty()) face = u"Tahoma";

  CFolderChangeWatch watch(folder);
  if (!watch.Watching())
    std::fputs("KorvexVkb: the keyboard's folder cannot be watched; the window shows the state at opening\n", stderr);
  CLightsWindow window(StateFilePath(folder), std::move(places), WordingFromStrings(strings), Wide(face));
  if (!window.Open()) {
    std::fputs("KorvexVkb: the lights window cannot be opened\n", stderr);
    return 1;
  }

  for (;;) {
    const HANDLE change = watch.Handle();
    // A count of 0 makes the wait cover messages only, so the window still works without a watch.
    const DWORD count = watch.Watching() ? 1 : 0;
    // MWMO_INPUTAVAILABLE also wakes for messages already in the queue, not only for new ones.
    const DWORD woken = MsgWaitForMultipleObjectsEx(count, &change, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (count == 1 && woken == WAIT_OBJECT_0) {
      // The watch is rearmed before reading, so a write made during Reload still signals the next
      // wait.
      watch.Rearm();
      window.Reload();
      continue;
    }
    MSG msg;
    // Every queued message is drained before the next wait; WM_QUIT ends the program with its
    // code.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

}  // namespace korvex::hid
