// The event list as the macro editors show it, in English, German and
// Japanese: real rows in the page's font, the list wrapped in its skinned
// scroll frame, a double click through the frame reaching the dialog and an
// inline delay edit opened from it; a picture of each for the eye.

#include <gtest/gtest.h>
#include <windowsx.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/caption_font.h"
#include "controls/controls_resources.h"
#include "controls/core/caption_font_source.h"
#include "controls/skin_scroll_wnd.h"
#include "controls/tests/control_test_support.h"
#include "framework/module_instance.h"
#include "settings/core/key_names.h"
#include "settings/core/macro_rows.h"
#include "settings/event_list_box.h"
#include "settings/inline_edit_box.h"
#include "settings/tests/wine_test_support.h"
#include "settings/win_keyboard_layout.h"
#include "tests/support/program_folder.h"
#include "xml/xml_document.h"

namespace {

using korvex::test::HostWindow;
using korvex::test::Pump;

constexpr RECT kListRect{20, 20, 240, 110};

// Twelve events: more rows than the list shows, so its bar is there.
void LoadSampleMacro(CMacroEvents& events) {
  tagMACRO_EVENT buffer[MACRO_EVENT_COUNT] = {};
  int n = 0;
  const auto add = [&](const MacroEventSequence& sequence) {
    for (const tagMACRO_EVENT& event : sequence.View()) buffer[n++] = event;
  };
  add(KeyStroke(0x04, 20));
  add(MouseClick(MACRO_MAP_LEFT_BUTTON, 250));
  add(Wait(1500));
  add(MouseMovement(-12, 7));
  add(KeyStroke(0x2F, 5));  // the key right of P: Ü in a German layout, [ in an English one
  add(KeyStroke(0x28, 32767));
  add(MouseClick(MACRO_MAP_RIGHT_BUTTON, 1));
  buffer[n - 1] = MakeMacroEvent(false, 0, MACRO_MAP_RIGHT_BUTTON);  // a release without delay
  events.Load(buffer);
}

TEST(MacroListLook, TheListInItsFrameWithAnInlineEditOpenInThreeLanguages) {
  for (const char* language : {"en", "ge", "jp"}) {
    SCOPED_TRACE(language);
    CXmlDocument strings;
    const std::filesystem::path file =
        std::filesystem::path(KORVEX_SOURCE_DIR) / "skin" / "strings" / (std::string(language) + ".xml");
    ASSERT_TRUE(strings.LoadFile(file));
    const korvex::controls::CaptionFont font = korvex::controls::ReadCaptionFont(strings, file, {});
    korvex::SetCaptionFontProvider([&] { return korvex::ButtonCaptionFont{{font.face.begin(), font.face.end()}}; });

    korvex::CApp app;
    HostWindow dialog{{300, 150}};
    dialog.alsoRecord = {WM_EVENT_ROW_DBLCLK, WM_INLINE_EDIT_DONE};
    CWinKeyboardLayout layout;
    CKeyNames names{layout, std::filesystem::path(KORVEX_DIST_DIR) / "table.xml"};
    CMacroRowTexts texts{names, strings};
    CMacroEvents events;
    LoadSampleMacro(events);
    CMacroInlineEdit rules{events, names};
    CInlineEditBox box{rules, KORVEX_DIST_DIR};

    CEventListBox list;
    ASSERT_TRUE(list.Create(dialog.Handle(), kListRect, 4114));
    std::vector<MacroEventRow> rows;
    for (int row = 0; row < events.Count(); ++row) rows.push_back(texts.RowOf(events.At(row)));
    list.SetRows(std::move(rows));
    korvex::CBitmap picture(static_cast<HBITMAP>(LoadImageW(korvex::ModuleInstance(),
                                                            MAKEINTRESOURCEW(IDB_LIST_SCROLLBAR), IMAGE_BITMAP, 0,
                                                            0, LR_CREATEDIBSECTION)));
    korvex::CSkinScrollWnd* frame = korvex::CSkinScrollWnd::Wrap(list.Handle(), std::move(picture));
    ASSERT_NE(frame, nullptr);
    list.Select(1);

    // A double click on row 2's delay reaches the dialog through the frame.
    const POINT onDelay = HostWindow::ScreenPoint(list.Handle(), list.RowWidth() - 30, 2 * 15 + 7);
    korvex::test::MoveMouse(onDelay);
    for (int click = 0; click < 2; ++click) {
      korvex::test::PressLeft();
      korvex::test::ReleaseLeft();
    }
    ASSERT_TRUE(Pump([&] { return dialog.Count(WM_EVENT_ROW_DBLCLK, 2) == 1; }));
    const auto report = std::find_if(dialog.received.begin(), dialog.received.end(),
                                     [](const auto& r) { return r.message == WM_EVENT_ROW_DBLCLK; });
    ASSERT_TRUE(box.Open(dialog.Handle(), list, 2, GET_X_LPARAM(report->lParam)));
    EXPECT_TRUE(IsWindowVisible(frame->VerticalBar().Handle()));
    korvex::test::MoveMouse({5, 5});
    // The box shows the row's delay, selected, over the row's right half.
    ASSERT_TRUE(Pump([&] { return GetFocus() == box.EditControl(); }));
    wchar_t shown[16] = {};
    GetWindowTextW(box.EditControl(), shown, 16);
    EXPECT_EQ(std::wstring(shown), L"250");
    RECT boxRect;
    GetWindowRect(box.EditControl(), &boxRect);
    // The edit has painted its selected text (the screen shows a new pop-up
    // a moment after it painted).
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_TRUE(Pump([&] {
      const settings_test::CScreenShot shot(boxRect);
      return shot.Any(boxRect, [&](COLORREF c) { return c == highlight; });
    })) << "selected text drawn in the box";

    korvex::test::SaveWindowPicture(
        dialog.Handle(), korvex::test::FromProgramFolder((std::string(KORVEX_SCREENSHOTS_FROM_TESTS "/macro_list_") +
                                                          language + ".bmp")
                                                             .c_str()));
    box.Cancel();
    korvex::SetCaptionFontProvider({});
  }
}

}  // namespace
