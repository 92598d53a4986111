#pragma once
// CEventListBox: the list of a macro's events in both macro editors, one row
// per event: the event's icon, its name on the left and its value (a delay
// with its unit, a distance) on the right, on black with grey text; the
// selected row red with white text; a grey line under every row. The full
// row text shows as a tool tip over the row. The list shows no focus: empty,
// it is all black, focused, disabled or not.
//
// Use:
//   CEventListBox list;
//   list.Create(dialog, rect, id);          // a child list with a vertical bar
//   list.SetRows(rowsOfTheEvents);           // after every change of the events
//   list.Select(events.Selected());
// To the parent (a skinned scroll frame around the list passes them on to
// its own parent):
//   WM_COMMAND (id, LBN_SELCHANGE)  the user selected a row by clicking; read
//                                   Selected()
//   WM_EVENT_ROW_DBLCLK             a double click: wParam = the row under the
//                                   pointer (-1 below the last row), lParam =
//                                   the point in the list's client
//                                   coordinates (x low word, y high word).
//                                   Hand the row, x and RowWidth() to
//                                   CMacroInlineEdit::Start; CellScreenRect
//                                   gives where to put the edit box.
// Keys are ignored (the arrow keys do not move the selection).
//
// Icons are the module's bitmap resources named by MacroEventRow::icon
// (black is see-through); MACRO_ICON_NONE keeps the icon's place empty.

#include <windows.h>

#include <vector>

#include "controls/caption_font.h"
#include "framework/gdi_objects.h"
#include "framework/window.h"
#include "settings/core/macro_rows.h"

// Sent by the list to its parent on a double click.
constexpr UINT WM_EVENT_ROW_DBLCLK = 1287;

class CEventListBox : public korvex::CWindow {
 public:
  static constexpr int kRowHeight = 15;

  CEventListBox();

  // A visible child list box of `parent` at `rect`.
  bool Create(HWND parent, const RECT& rect, UINT id);

  // Shows these rows in place of the present ones; the first row shown and
  // the selection stay where they were as far as the new rows reach.
  void SetRows(std::vector<MacroEventRow> rows);
  const std::vector<MacroEventRow>& Rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }

  // Selects `row` and scrolls it into view; -1 (or a row that does not
  // exist) selects none.
  void Select(int row);
  int Selected() const;

  // Width of a row (the list's client width).
  int RowWidth() const;
  // The right half (the value) or the left half (the name) of a row, in
  // screen coordinates; empty when the row does not exist.
  RECT CellScreenRect(int row, bool rightHalf) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void DrawRow(const DRAWITEMSTRUCT& item);
  void DrawIcon(HDC dc, int icon, const RECT& row);
  void OnMouseMove(POINT point);
  void CreateToolTip();
  int RowAt(POINT point) const;

  std::vector<MacroEventRow> rows_;
  korvex::CBrush background_;
  korvex::SharedFont font_;
  HWND toolTip_ = nullptr;
  std::wstring toolTipText_;
  int hovered_ = -1;
  bool trackingLeave_ = false;
};
