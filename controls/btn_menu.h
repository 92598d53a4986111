#pragma once
// CBtnMenu: the drop-down list of the skinned windows (settings menu, media
// menu, macro lists, effect list).
//
// A borderless pop-up that shows a column of text items drawn from four skin
// pictures, a fixed number of rows at a time, scrolling when there are more
// items than rows. A click on an item reports the choice in one of two ways:
//
// - With a choice handler (SetChoiceHandler), the handler is called with the
//   item's list position and identifier, from the menu's own message loop
//   turn after the click (never inside the click), so it may delete the
//   menu. Owners in the same process use this: it does not depend on a
//   message number the platform must accept.
// - Otherwise the choice message is posted to the owner (to the parent when
//   there is no owner):
//
//     wParam  the item's list position in the high 16 bits (low 16 bits 0)
//     lParam  the item's identifier in the high 16 bits (low 16 bits 0)
//
//   MenuChoicePosition / MenuChoiceIdentifier (controls/core/menu_model.h)
//   read them back. Window messages are numbered up to 0xFFFF: a higher
//   choice message is never posted.
//
// The menu never closes itself: the owner deletes it when the choice
// arrives, or whenever it decides to (also from inside a handler of the
// menu's messages). Deleting the object destroys the window.
//
// Use, in this order: construct with the owner, AddItem..., SetPictures,
// the direct settings, Create (builds, places and shows the window),
// ShowMenu to hide or show it again.
//
// The module must carry the dialog template IDD_BTN_MENU: its .rc file
// includes controls/controls.rc.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/bitmap_list_btn.h"
#include "controls/controls_resources.h"
#include "controls/core/menu_model.h"
#include "controls/skin_scroll_bar.h"
#include "framework/dialog.h"
#include "framework/gdi_objects.h"

namespace korvex {

// The default choice message.
inline constexpr UINT MENU_SELECT_MSG = 0x501;

// One item of a menu.
struct BMPMENUINFO {
  wchar_t text[260] = {};       // caption, at most 259 characters
  std::uint8_t darkText = 0;    // caption drawn black instead of light grey
  std::int32_t identifier = 0;  // reported on choice
  std::int32_t icon = 0;        // bitmap resource drawn left of the caption; 0 = none
};

class CBtnMenu : public CDialog {
 public:
  explicit CBtnMenu(HWND owner);
  ~CBtnMenu() override;

  // Appends an item; a longer text is cut to 259 characters.
  void AddItem(const std::wstring& text, int identifier, int icon = 0, bool darkText = false);
  // Loads the four looks (LoadSkinPicture) and, when `mask` is not empty, the
  // window shape. With `cutAtOrigin` every item's looks are cut from the
  // pictures' top-left corner instead of from the item's own place. A
  // missing file leaves that look empty.
  void SetPictures(const std::wstring& normal, const std::wstring& hover,
                   const std::wstring& pressed, const std::wstring& disabled,
                   const std::wstring& mask = {}, bool cutAtOrigin = false);
  // When not empty, replaces the item buttons' caption font face.
  void SetItemFont(const std::wstring& face) { m_fontFace = face; }

  // Direct settings, before Create.
  void SetPosition(POINT screen) { m_position = screen; }
  // Rows shown at a time; -1 (default) = as many as there are items.
  void SetVisibleRows(int rows) { m_requestedRows = rows; }
  // Pixels per row; -1 (default) = the height of the normal picture.
  void SetRowHeight(int height) { m_requestedRowHeight = height; }
  // Caption alignment of the items (0 left, 1 centred) and indent from the
  // left edge.
  void SetTextAlignment(int alignment) { m_textAlignment = alignment; }
  void SetTextIndent(int indent) { m_textIndent = indent; }
  void SetChoiceMessage(UINT message) { m_choiceMessage = message; }
  using ChoiceHandler = std::function<void(int position, int identifier)>;
  // Reports choices to `handler` instead of posting the choice message.
  void SetChoiceHandler(ChoiceHandler handler) { m_choiceHandler = std::move(handler); }

  // Builds the window from IDD_BTN_MENU as a pop-up owned by the owner:
  // item buttons, size, shape and scroll bar, then shows it.
  bool Create();
  void ShowMenu(int showCommand);

  // Shows the items from `position` on (clamped) and repaints.
  void ScrollTo(int position);

  size_t ItemCount() const { return m_items.size(); }
  const BMPMENUINFO& Item(size_t index) const { return m_items[index]; }
  int FirstVisible() const { return m_scroll.First(); }
  // Valid after Create.
  const controls::MenuGeometry& Geometry() const { return m_geometry; }
  // The item button of a row (null past the rows).
  CBitmapListBtn* RowButton(int row) const;
  // The vertical scroll bar (identifier 101), made by Create; shown only
  // when there are more items than rows.
  HWND ScrollBar() const { return m_scrollBar.Handle(); }

 protected:
  BOOL OnInitDialog() override;
  // Enter and Escape do not end the menu: only the owner does.
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FitPictures();
  void CreateRowButtons();
  void CreateScrollBar();
  void OnScrollRequest(int request, int thumbPosition);
  void PostChoice(int row);
  void DeliverChoice(size_t index);
  void Paint(HDC dc);

  HWND m_owner;
  std::vector<BMPMENUINFO> m_items;
  int m_requestedRows = -1;
  int m_requestedRowHeight = -1;
  int m_textAlignment = 1;
  int m_textIndent = 0;
  UINT m_choiceMessage = MENU_SELECT_MSG;
  ChoiceHandler m_choiceHandler;
  std::wstring m_fontFace;
  POINT m_position{};
  CBitmap m_normal, m_hover, m_pressed, m_disabled, m_mask;
  bool m_cutAtOrigin = false;
  UINT m_scrollBarBitmap = IDB_MENU_SCROLLBAR;

  controls::MenuGeometry m_geometry;
  controls::MenuScroll m_scroll{0, 0};
  std::vector<std::unique_ptr<CBitmapListBtn>> m_rowButtons;
  CSkinScrollBar m_scrollBar;
};

}  // namespace korvex
