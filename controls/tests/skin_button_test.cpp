/*
 * Checks that CreateSkinButton places, captions and skins a button from a layout entry, a strings
 * entry and the pictures of a SkinContext. As the expectations show, the layout values give a
 * place (x, y, width, height), a tooltip and whether the button toggles, and the context's offsets
 * move that place. It also covers a key missing from the layout, cutting at the picture's origin,
 * and places reaching past the picture's edge.
 */
#include "controls/skin_button.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <utility>

#include "controls/bitmap_btn_ex.h"
#include "controls/tests/control_test_support.h"
#include "xml/xml_document.h"

namespace korvex {
namespace {

TEST(SkinButton, BuiltFromTheLayoutTheStringsAndTheContextPictures) {
  CApp app;
  test::HostWindow host;
  CXmlDocument layout, strings;
  layout.SetText(
      u"<Buttons><MAIN><BUTTON_OK>0,10,20,40,30,Confirm,TRUE</BUTTON_OK>"
      u"<BUTTON_MIN>0,60,20,40,30,,FALSE</BUTTON_MIN>"
      u"<BUTTON_HUGE>1,0,0,100000,100000,,FALSE</BUTTON_HUGE>"
      u"<BUTTON_BEFORE>1,-30,-20,100,50,,FALSE</BUTTON_BEFORE></MAIN></Buttons>");
  strings.SetText(u"<Strings><MAIN><BUTTON_OK>OK</BUTTON_OK></MAIN></Strings>");
  // The normal picture is red at the buttons' places and blue at the origin.
  CBitmap normal = test::SolidPicture(200, 100, test::kPressedColour);
  {
    // The red copy lands at 15,25 and reaches the picture's bottom-right corner, so a cut at a
    // button's offset place shows red while the picture's top-left corner stays blue.
    CBitmap red = test::SolidPicture(200, 100, test::kNormalColour);
    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen), source = CreateCompatibleDC(screen);
    HGDIOBJ oldTarget = SelectObject(target, normal), oldSource = SelectObject(source, red);
    BitBlt(target, 15, 25, 185, 75, source, 0, 0, SRCCOPY);
    SelectObject(target, oldTarget);
    SelectObject(source, oldSource);
    DeleteDC(target);
    DeleteDC(source);
    ReleaseDC(nullptr, screen);
  }
  CBitmap other = test::SolidPicture(200, 100, test::kHoverColour);
  // The last two values are offsetX and offsetY: BUTTON_OK's 10,20 with size 40x30 becomes 15,25
  // to 55,55.
  SkinContext context{normal, other, other, other, false, &layout, &strings, 5, 5};

  CBitmapBtnEx ok;
  ASSERT_TRUE(CreateSkinButton(ok, u"MAIN", u"BUTTON_OK", host.Handle(),
                               {.withCaption = true, .textAlignment = 0, .captionIndent = 4, .textHeight = 20}, context));
  RECT place;
  GetWindowRect(ok.Handle(), &place);
  MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 15);
  EXPECT_EQ(place.top, 25);
  EXPECT_EQ(place.right, 55);
  EXPECT_EQ(place.bottom, 55);
  EXPECT_EQ(GetDlgCtrlID(ok.Handle()), 0);
  EXPECT_TRUE(IsWindowVisible(ok.Handle()));
  EXPECT_TRUE(ok.IsToggle());
  EXPECT_EQ(ok.Caption(), L"OK");
  EXPECT_EQ(ok.FontHeight(), 20);
  EXPECT_EQ(test::PixelOf(ok.Handle(), 1, 1), test::kNormalColour);
  // TTM_GETTEXTW gets the buffer length of 32 characters in wParam and looks the tool up by the
  // host window and the button's handle as its ID.
  wchar_t tip[32] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = host.Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(ok.Handle());
  tool.lpszText = tip;
  SendMessageW(ok.ToolTip(), TTM_GETTEXTW, 32, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(tip, L"Confirm");

  // Cut at the origin (moved by the offsets), no caption, height kept.
  context.cutAtOrigin = true;
  // With no offsets, BUTTON_MIN's place at 60,20 still shows the picture's top-left corner, which
  // is blue.
  context.offsetX = context.offsetY = 0;
  CBitmapBtn minimise;
  ASSERT_TRUE(CreateSkinButton(minimise, u"MAIN", u"BUTTON_MIN", host.Handle(), {}, context));
  EXPECT_FALSE(minimise.IsToggle());
  EXPECT_EQ(minimise.Caption(), L"");
  EXPECT_EQ(minimise.FontHeight(), 14);
  EXPECT_EQ(test::PixelOf(minimise.Handle(), 1, 1), test::kPressedColour);

  // A key that is not in the layout gives an empty button, still made.
  CBitmapBtn missing;
  EXPECT_TRUE(CreateSkinButton(missing, u"MAIN", u"NOWHERE", host.Handle(), {.withCaption = true}, context));
  GetClientRect(missing.Handle(), &place);
  EXPECT_EQ(place.right, 0);

  // Rectangles reaching past the picture are clipped to it: the window and
  // its looks (a huge one once asked for a 40 GB copy of the picture).
  context.cutAtOrigin = false;
  // BUTTON_HUGE, 100000 square at 0,0, is cut down to the 200x100 picture; BUTTON_BEFORE at
  // -30,-20 with size 100x50 keeps only its part from 0,0 to 70,30.
  for (auto [key, expected] : {std::pair{u"BUTTON_HUGE", RECT{0, 0, 200, 100}},
                               std::pair{u"BUTTON_BEFORE", RECT{0, 0, 70, 30}}}) {
    CBitmapBtn clipped;
    ASSERT_TRUE(CreateSkinButton(clipped, u"MAIN", key, host.Handle(), {}, context));
    GetWindowRect(clipped.Handle(), &place);
    MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, expected.left);
    EXPECT_EQ(place.top, expected.top);
    EXPECT_EQ(place.right, expected.right);
    EXPECT_EQ(place.bottom, expected.bottom);
    EXPECT_EQ(test::PixelOf(clipped.Handle(), 1, 1), test::kPressedColour);  // the picture's own corner
  }
}

}  // namespace
}  // namespace korvex
