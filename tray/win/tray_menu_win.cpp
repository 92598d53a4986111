/*
 * Turns the menu lines into a pop-up menu. Command lines use their TrayCommand value as item id,
 * so a chosen id maps straight back and the default line is set by that id; inactive lines are
 * grayed with id 0.
 */
#include "tray/win/tray_menu_win.h"

#include <string>

HMENU CreateTrayMenu(const std::vector<TrayMenuLine>& lines) {
  const HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  for (const TrayMenuLine& line : lines) {
    const std::wstring text(line.text.begin(), line.text.end());
    switch (line.kind) {
      case TrayMenuLine::Kind::kCommand:
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(line.command), text.c_str());
        if (line.isDefault) SetMenuDefaultItem(menu, static_cast<UINT>(line.command), FALSE);
        break;
      case TrayMenuLine::Kind::kInactive:
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, text.c_str());
        break;
      case TrayMenuLine::Kind::kSeparator:
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        break;
    }
  }
  return menu;
}
