/*
 * Runs a modeless pop-up menu whose rows are skinned list buttons over a picture, with a scroll
 * bar when the items outnumber the rows. The items and pictures go in through AddItem and
 * SetPictures before Create, because OnInitDialog lays the menu out once from them. It makes a
 * fixed set of row buttons, and ScrollTo refills their captions, icons and colours from the items
 * starting at the first visible one. A click on a row becomes a choice for the item under it. The
 * choice goes either to the choice handler, by a message the menu posts to itself, or straight to
 * the owner (or the parent) as the choice message.
 */
#include "controls/btn_menu.h"

#include <algorithm>

#include "controls/pictures.h"
#include "framework/device_contexts.h"
#include "framework/module_instance.h"

namespace korvex {
namespace {

// Caption colour for items added with darkText; the others use kLightText.
constexpr COLORREF kDarkText = RGB(0, 0, 0);
constexpr COLORREF kLightText = RGB(192, 192, 192);
// Posted by the menu to itself after a click when the owner takes choices
// through a handler; wParam is the item's list position.
constexpr UINT kDeliverChoiceMsg = WM_APP + 0x101;

RECT ToRect(const pixels::PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

CBtnMenu::CBtnMenu(HWND owner) : CDialog(IDD_BTN_MENU), m_owner(owner) {}

CBtnMenu::~CBtnMenu() {
  // The window (and with it every item button's window) goes first, while
  // this class still handles its last messages.
  DestroyWindow();
  m_rowButtons.clear();
  m_items.clear();
}

void CBtnMenu::AddItem(const std::wstring& text, int identifier, int icon, bool darkText) {
  BMPMENUINFO item;
  // Text longer than the item's buffer less one is cut, so the buffer always ends in a terminator.
  const size_t length = std::min(text.size(), std::size(item.text) - 1);
  std::copy_n(text.begin(), length, item.text);
  item.text[length] = L'\0';
  item.darkText = darkText ? 1 : 0;
  item.identifier = identifier;
  item.icon = icon;
  m_items.push_back(item);
}

void CBtnMenu::SetPictures(const std::wstring& normal, const std::wstring& hover,
                           const std::wstring& pressed, const std::wstring& disabled,
                           const std::wstring& mask, bool cutAtOrigin) {
  LoadSkinPicture(normal, m_normal);
  LoadSkinPicture(hover, m_hover);
  LoadSkinPicture(pressed, m_pressed);
  LoadSkinPicture(disabled, m_disabled);
  // With an empty mask path the mask picture is left as it was.
  if (!mask.empty()) LoadSkinPicture(mask, m_mask);
  // When set, every row cuts its looks from the picture's top row instead of from its own place.
  m_cutAtOrigin = cutAtOrigin;
}

bool CBtnMenu::Create() { return CreateModeless(m_owner); }

void CBtnMenu::ShowMenu(int showCommand) {
  if (Handle()) ShowWindow(Handle(), showCommand);
}

CBitmapListBtn* CBtnMenu::RowButton(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= m_rowButtons.size()) return nullptr;
  return m_rowButtons[static_cast<size_t>(row)].get();
}

BOOL CBtnMenu::OnInitDialog() {
  const SIZE picture = BitmapSize(m_normal);
  const int itemCount = static_cast<int>(m_items.size());
  // The layout gives the number of visible rows, the row height, the window and button widths, the
  // outline and whether the scroll bar shows.
  m_geometry = controls::LayoutMenu(picture.cx, picture.cy, m_requestedRowHeight,
                                    m_requestedRows, itemCount);
  m_scroll = controls::MenuScroll(itemCount, m_geometry.rows);
  // Pictures whose height differs from the menu's are fitted to it row by row.
  if (picture.cy != m_geometry.height) FitPictures();
  CreateRowButtons();

  // The window is moved to m_position, sized from the layout and shown.
  SetWindowPos(Handle(), nullptr, m_position.x, m_position.y, m_geometry.windowWidth,
               m_geometry.height, SWP_NOZORDER | SWP_SHOWWINDOW);
  if (m_mask) {
    if (BitmapSize(m_mask).cy != m_geometry.height)
      FitPicture(m_mask, m_geometry.height, m_geometry.rowHeight);
    SetWindowShape(Handle(), BitmapToRegion(m_mask));
  } else if (m_normal) {
    // Without a mask the menu is its picture and its scroll bar: the strip
    // right of them shows what lies behind the menu.
    const RECT outline = ToRect(m_geometry.outline);
    SetWindowShape(Handle(), CRegion(CreateRectRgnIndirect(&outline)));
  }
  CreateScrollBar();
  ScrollTo(0);
  return FALSE;  // the focus stays where it is
}

void CBtnMenu::FitPictures() {
  for (CBitmap* picture : {&m_normal, &m_hover, &m_pressed, &m_disabled})
    FitPicture(*picture, m_geometry.height, m_geometry.rowHeight);
}

void CBtnMenu::CreateRowButtons() {
  // Rows first span the window less the strip; CreateScrollBar narrows them to buttonWidth when
  // the bar shows.
  const int width = m_geometry.windowWidth - controls::kMenuStripWidth;
  for (int row = 0; row < m_geometry.rows; ++row) {
    auto button = std::make_unique<CBitmapListBtn>();
    const RECT place = ToRect(m_geometry.Row(row));
    // A failed button ends the loop, so later code goes by m_rowButtons.size(), not by the row
    // count.
    if (!button->Create(Handle(), place, 0, WS_VISIBLE)) break;
    const RECT cut = m_cutAtOrigin ? RECT{0, 0, width, m_geometry.rowHeight} : place;
    button->SetLooks(m_normal, m_hover, m_pressed, m_disabled, cut);
    if (!m_fontFace.empty()) button->SetFontFace(m_fontFace);
    button->SetTextAlignment(m_textAlignment);
    // Only the first caption; ScrollTo(0) refills every row after the scroll bar is made.
    const std::wstring caption =
        static_cast<size_t>(row) < m_items.size() ? m_items[static_cast<size_t>(row)].text : L"";
    button->SetCaption(caption, true, m_textIndent);
    // The handler knows the row, not the item: PostChoice adds the scroll offset, and only left
    // clicks count.
    button->SetCommandHandler([this, row](ButtonEvent event) {
      if (event == ButtonEvent::Click) PostChoice(row);
    });
    m_rowButtons.push_back(std::move(button));
  }
}

void CBtnMenu::CreateScrollBar() {
  const RECT place = ToRect(m_geometry.scrollBar);
  // If the bar cannot be made, the rows keep their full width.
  if (!m_scrollBar.Create(Handle(), place, controls::kMenuScrollBarId)) return;
  m_scrollBar.SetSkinPicture(CBitmap(static_cast<HBITMAP>(
      LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(m_scrollBarBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))));
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // The range covers the items, with 0 as its top when there are none; a page of `rows` items
  // gives the thumb the visible share.
  info.nMax = std::max(static_cast<int>(m_items.size()) - 1, 0);
  info.nPage = static_cast<UINT>(m_geometry.rows);
  info.nPos = 0;
  SetScrollInfo(m_scrollBar.Handle(), SB_CTL, &info, FALSE);
  if (!m_geometry.scrollBarShown) return;
  ShowWindow(m_scrollBar.Handle(), SW_SHOW);
  for (const auto& button : m_rowButtons) {
    SetWindowPos(button->Handle(), nullptr, 0, 0, m_geometry.buttonWidth, m_geometry.rowHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
}

void CBtnMenu::ScrollTo(int position) {
  const int first = m_scroll.ScrollTo(position);
  // Rows past the list's end get this empty item, which hides them and clears their icon.
  static const BMPMENUINFO kEmpty{};
  for (size_t row = 0; row < m_rowButtons.size(); ++row) {
    const size_t index = static_cast<size_t>(first) + row;
    const BMPMENUINFO& item = index < m_items.size() ? m_items[index] : kEmpty;
    CBitmapListBtn& button = *m_rowButtons[row];
    button.SetCaption(item.text, true, m_textIndent);
    ShowWindow(button.Handle(), item.text[0] ? SW_SHOW : SW_HIDE);
    // The icon sits at x = 0, so the caption starts right of it.
    button.SetIcon(item.icon, 0, 2);
    const COLORREF colour = item.darkText ? kDarkText : kLightText;
    button.SetNormalTextColour(colour);
    button.SetActiveTextColour(colour);
  }
  if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CBtnMenu::OnScrollRequest(int request, int thumbPosition) {
  // Requests that give no target leave the menu and the thumb as they are.
  const std::optional<int> target = m_scroll.Target(request, thumbPosition);
  if (!target) return;
  ScrollTo(*target);
  // The thumb follows the first visible item that m_scroll settled on.
  if (m_scrollBar.Handle()) SetScrollPos(m_scrollBar.Handle(), SB_CTL, m_scroll.First(), TRUE);
}

void CBtnMenu::PostChoice(int row) {
  // For example, with item 3 first visible, row 1 picks item 4.
  const size_t index = static_cast<size_t>(m_scroll.First() + row);
  if (index >= m_items.size()) return;
  const controls::MenuChoice choice =
      controls::MakeMenuChoice(static_cast<int>(index), m_items[index].identifier);
  if (m_choiceHandler) {
    // Posting lets the button's click handling finish before the handler runs, since the handler
    // may delete the menu and its buttons.
    PostMessageW(Handle(), kDeliverChoiceMsg, index, 0);
    return;
  }
  // Only message numbers up to 0xFFFF are posted.
  if (m_choiceMessage > 0xFFFF) return;
  HWND target = m_owner ? m_owner : GetParent(Handle());
  PostMessageW(target, m_choiceMessage, choice.wParam, choice.lParam);
}

// The handler may delete the menu: nothing of it is touched afterwards.
void CBtnMenu::DeliverChoice(size_t index) {
  if (index >= m_items.size() || !m_choiceHandler) return;
  // The copy keeps the handler alive through the call even if the menu is deleted inside it.
  const ChoiceHandler handler = m_choiceHandler;
  handler(static_cast<int>(index), m_items[index].identifier);
}

void CBtnMenu::Paint(HDC dc) {
  if (!m_normal) return;
  const SIZE size = BitmapSize(m_normal);
  CMemoryDC source(dc);
  CSelectObject select(source, m_normal);
  // The picture is copied at its own size.
  BitBlt(dc, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
}

LRESULT CBtnMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto painted = PaintWholeClient(Handle(), message, [this](HDC dc) { Paint(dc); })) return *painted;
  switch (message) {
    case WM_VSCROLL:
      // The low word is the request and the high word the thumb position; wheel turns over a row
      // arrive here as line requests.
      OnScrollRequest(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case kDeliverChoiceMsg:
      DeliverChoice(static_cast<size_t>(wParam));
      return 0;
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}

}  // namespace korvex
