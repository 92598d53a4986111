/*
 * An owner-drawn platform list box for macro events. SetRows keeps rows_ and the list's own
 * strings in step, with each row's icon id as item data. DrawRow paints each row from rows_ when
 * the reflected WM_DRAWITEM reaches OnReflected. WindowProc swallows keys, paints an empty list as
 * plain background, relays mouse messages to a tool tip and reports double clicks to the parent.
 * Hover state is kept in hovered_ and trackingLeave_, so the tool tip text changes only when the
 * pointer reaches another row.
 */
#include "settings/event_list_box.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <utility>

#include "controls/caption_font.h"
#include "framework/device_contexts.h"
#include "framework/module_instance.h"

using korvex::CBitmap;
using korvex::CMemoryDC;
using korvex::CSelectObject;

namespace {

constexpr COLORREF kText = RGB(200, 200, 200);
constexpr COLORREF kSelectedText = RGB(255, 255, 255);
constexpr COLORREF kSelection = RGB(198, 1, 11);
constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr COLORREF kRule = RGB(104, 104, 104);
constexpr int kFontHeight = 14;

// Where the parts of a row go, from the row's left edge.
constexpr int kIconLeft = 5;
// The name is cut with an ellipsis at kNameRight. The value runs from kValueLeft to the row's
// right edge.
constexpr int kNameLeft = 30;
constexpr int kNameRight = 100;
constexpr int kValueLeft = 120;

// Each UTF-16 unit is copied into a wchar_t, which on Windows is also 16 bits, so the text passes
// through unchanged.
std::wstring Wide(const std::u16string& text) { return {text.begin(), text.end()}; }

// Draws one vertically centred line, cut with an ellipsis when too wide. DT_NOPREFIX keeps an
// ampersand literal.
void DrawPart(HDC dc, const std::u16string& text, RECT rect) {
  const std::wstring wide = Wide(text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

// This one brush paints the erased client, the empty list, unselected rows and the
// WM_CTLCOLORLISTBOX answer.
CEventListBox::CEventListBox() : background_(CreateSolidBrush(kBackground)) {}

bool CEventListBox::Create(HWND parent, const RECT& rect, UINT id) {
  // Fixed rows drawn here; the strings are the rows' full texts (what a
  // screen reader or a test reads back), the item data their icons.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                      LBS_NOINTEGRALHEIGHT;
  if (!CreateControl(L"LISTBOX", 0, nullptr, style, rect, parent, id)) return false;
  // Every row is kRowHeight high, and DrawIcon and the rule under each row are laid out for that
  // height.
  Send(LB_SETITEMHEIGHT, 0, kRowHeight);
  font_ = korvex::SharedCaptionFont(korvex::CurrentCaptionFont().face, kFontHeight, FW_NORMAL);
  // This must follow CreateControl, because the tool tip is owned by the list's handle and names
  // it as its tool.
  CreateToolTip();
  return true;
}

void CEventListBox::SetRows(std::vector<MacroEventRow> rows) {
  // The top row and the selection are read before LB_RESETCONTENT clears them. With a top of 8 and
  // 5 new rows, the top becomes 4. A selection of 7 with 5 rows is dropped.
  const int top = static_cast<int>(Send(LB_GETTOPINDEX));
  const int selected = Selected();
  rows_ = std::move(rows);
  Send(WM_SETREDRAW, FALSE);
  Send(LB_RESETCONTENT);
  for (const MacroEventRow& row : rows_) {
    const std::wstring text = Wide(row.Text());
    const LRESULT index = Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Send(LB_SETITEMDATA, static_cast<WPARAM>(index), row.icon);
  }
  if (!rows_.empty()) Send(LB_SETTOPINDEX, static_cast<WPARAM>(std::min(top, RowCount() - 1)));
  if (selected >= 0 && selected < RowCount()) Send(LB_SETCURSEL, static_cast<WPARAM>(selected));
  // Cleared so that the next mouse move sets the tool tip from the new row texts, even over the
  // same row.
  hovered_ = -1;
  Send(WM_SETREDRAW, TRUE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void CEventListBox::Select(int row) {
  // An out-of-range row becomes -1, which LB_SETCURSEL takes as "no selection".
  if (row < 0 || row >= RowCount()) row = -1;
  Send(LB_SETCURSEL, static_cast<WPARAM>(row));
}

int CEventListBox::Selected() const {
  // Before Create there is no window to ask, so this returns no selection.
  if (!Handle()) return -1;
  const LRESULT selected = Send(LB_GETCURSEL);
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

int CEventListBox::RowWidth() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return client.right - client.left;
}

RECT CEventListBox::CellScreenRect(int row, bool rightHalf) const {
  RECT rect{};
  if (row < 0 || row >= RowCount() || Send(LB_GETITEMRECT, static_cast<WPARAM>(row),
                                           reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
    return {};
  // The halves come from integer division: a 201-pixel row gives a name half of 100 and a value
  // half of 101.
  const int half = (rect.right - rect.left) / 2;
  if (rightHalf)
    rect.left += half;
  else
    rect.right = rect.left + half;
  // Both corners are mapped from client to screen coordinates.
  MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int CEventListBox::RowAt(POINT point) const {
  const LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  // The high word says the point lies outside every row.
  if (HIWORD(hit) != 0) return -1;
  const int row = LOWORD(hit);
  // Guards against a low word that points past rows_.
  return row < RowCount() ? row : -1;
}

LRESULT CEventListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The tool tip must see every mouse message over the list to know when to show and hide. The
  // relayed MSG carries the message time and leaves its point zero.
  if (toolTip_ && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    MSG relay{Handle(), message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    SendMessageW(toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
  }
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return 0;  // the selection follows the mouse only
    // Returning 0 asks the dialog for no keys, so arrows and Tab stay with the dialog.
    case WM_GETDLGCODE:
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(Handle(), &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_);
      // Returning 1 tells the platform the background is already erased.
      return 1;
    }
    case WM_MOUSEMOVE:
      OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Falls through to default handling, so clicks and drags still select rows.
      break;
    case WM_MOUSELEAVE:
      // Clearing the flag lets the next mouse move ask for leave tracking again. Resetting
      // hovered_ lets a re-entry over the same row refresh the tool tip.
      trackingLeave_ = false;
      hovered_ = -1;
      return 0;
    case WM_LBUTTONDBLCLK: {
      // Default handling runs first so the selection is updated before the parent hears of the
      // double click.
      const LRESULT result = DefaultProc(message, wParam, lParam);
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      SendMessageW(GetParent(Handle()), WM_EVENT_ROW_DBLCLK, static_cast<WPARAM>(RowAt(point)), lParam);
      return result;
    }
    case WM_DESTROY:
      // exchange nulls the handle, so the mouse relay stops reaching a destroyed tool tip.
      if (toolTip_) ::DestroyWindow(std::exchange(toolTip_, nullptr));
      break;
    case WM_ENABLE:
      // Repaints every row so the text colour follows the enabled state.
      InvalidateRect(Handle(), nullptr, TRUE);
      break;
    case WM_PAINT:
      // The platform's list paints an empty list that holds the focus with
      // a bar in the DC's background colour and a focus rectangle where the
      // first row would be; this list shows no focus, so an empty one is
      // just its background.
      if (rows_.empty()) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        FillRect(dc, &paint.rcPaint, background_);
        EndPaint(Handle(), &paint);
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Gaining or losing the focus draws a dotted focus rectangle straight
      // onto the screen, on the first row's place when there is no row;
      // painting the empty list again wipes it.
      const LRESULT result = CWindow::WindowProc(message, wParam, lParam);
      // RDW_UPDATENOW repaints at once rather than waiting for the next WM_PAINT.
      if (rows_.empty()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      return result;
    }
    default:
      break;
  }
  return CWindow::WindowProc(message, wParam, lParam);
}

bool CEventListBox::OnReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_DRAWITEM:
      DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      // TRUE tells the sender the item was drawn.
      result = TRUE;
      return true;
    case WM_CTLCOLORLISTBOX:
      // Returning the background brush paints the list's area outside the rows black.
      result = reinterpret_cast<LRESULT>(background_.Get());
      return true;
    default:
      return false;
  }
}

void CEventListBox::DrawRow(const DRAWITEMSTRUCT& item) {
  // An empty list can be asked to draw item -1, which arrives as a large unsigned value. Cast to
  // int it is negative and is skipped.
  if (static_cast<int>(item.itemID) < 0 || static_cast<int>(item.itemID) >= RowCount()) return;
  const MacroEventRow& row = rows_[item.itemID];
  HDC dc = item.hDC;
  const RECT& rect = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;

  if (selected)
    FillRect(dc, &rect, korvex::CBrush(CreateSolidBrush(kSelection)));
  else
    FillRect(dc, &rect, background_);
  DrawIcon(dc, row.icon, rect);

  // SaveDC and RestoreDC put back the background mode, text colour and font, so the list's DC is
  // left as it was found.
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  // A disabled list greys every row, the selected one included.
  SetTextColor(dc, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_BTNSHADOW)
                   : selected                      ? kSelectedText
                                                   : kText);
  if (font_) SelectObject(dc, font_->Get());
  DrawPart(dc, row.name, {rect.left + kNameLeft, rect.top, rect.left + kNameRight, rect.bottom});
  DrawPart(dc, row.value, {rect.left + kValueLeft, rect.top, rect.right, rect.bottom});
  RestoreDC(dc, saved);

  // The rule under the row.
  const RECT rule{rect.left, rect.bottom - 1, rect.right, rect.bottom};
  FillRect(dc, &rule, korvex::CBrush(CreateSolidBrush(kRule)));
}

void CEventListBox::DrawIcon(HDC dc, int icon, const RECT& row) {
  // Ids 0 and MACRO_ICON_NONE draw nothing and keep the icon's place empty.
  if (icon == MACRO_ICON_NONE || icon == 0) return;
  // The bitmap is loaded from the module's resources on every draw.
  CBitmap picture(static_cast<HBITMAP>(
      LoadImageW(korvex::ModuleInstance(), MAKEINTRESOURCEW(icon), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!picture) return;
  const SIZE size = korvex::BitmapSize(picture);
  CMemoryDC source(dc);
  CSelectObject select(source, picture);
  // Icons are at most one row high; shorter ones sit in the row's middle.
  const int height = std::min<int>(size.cy, kRowHeight - 1);
  const int top = row.top + (kRowHeight - 1 - height) / 2;
  // TransparentBlt leaves pure black pixels unpainted.
  TransparentBlt(dc, row.left + kIconLeft, top, size.cx, height, source, 0, 0, size.cx, height, RGB(0, 0, 0));
}

void CEventListBox::OnMouseMove(POINT point) {
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    // If TrackMouseEvent fails, the flag stays false and the next move tries again.
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  const int row = RowAt(point);
  if (row == hovered_) return;
  hovered_ = row;
  if (!toolTip_) return;
  // lpszText points into toolTipText_, a member rather than a local, so the text outlives this
  // call.
  toolTipText_ = row >= 0 ? Wide(rows_[row].Text()) : std::wstring();
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = const_cast<wchar_t*>(toolTipText_.c_str());
  SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // The tool tip is active only over a row, so below the last row it stays hidden.
  SendMessageW(toolTip_, TTM_ACTIVATE, row >= 0, 0);
}

void CEventListBox::CreateToolTip() {
  // One tool covers the whole list and is named by the list's handle (TTF_IDISHWND). If creation
  // fails, toolTip_ stays null and WindowProc and OnMouseMove skip all tool tip work.
  toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                             korvex::ModuleInstance(), nullptr);
  if (!toolTip_) return;
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // The tool tip starts inactive with empty text until the pointer reaches a row.
  SendMessageW(toolTip_, TTM_ACTIVATE, FALSE, 0);
}
