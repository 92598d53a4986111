#include "controls/skin_button.h"

#include <gtest/gtest.h>

#include <commctrl.h>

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
      u"<BUTTON_MIN>0,60,20,40,30,,FALSE</BUTTON_MIN></MAIN></Buttons>");
  strings.SetText(u"<Strings><MAIN><BUTTON_OK>OK</BUTTON_OK></MAIN></Strings>");
  // The normal picture is red at the buttons' places and blue at the origin.
  CBitmap normal = test::SolidPicture(200, 100, test::kPressedColour);
  {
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
  SkinContext context{normal, other, other, other, false, &layout, &strings, 5, 5};

  CBitmapBtnEx ok;
  ASSERT_TRUE(CreateSkinButton(ok, u"MAIN", u"BUTTON_OK", host.Handle(), true, 0, 4, 20, context));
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
  context.offsetX = context.offsetY = 0;
  CBitmapBtn minimise;
  ASSERT_TRUE(CreateSkinButton(minimise, u"MAIN", u"BUTTON_MIN", host.Handle(), false, 1, 0, -1,
                               context));
  EXPECT_FALSE(minimise.IsToggle());
  EXPECT_EQ(minimise.Caption(), L"");
  EXPECT_EQ(minimise.FontHeight(), 14);
  EXPECT_EQ(test::PixelOf(minimise.Handle(), 1, 1), test::kPressedColour);

  // A key that is not in the layout gives an empty button, still made.
  CBitmapBtn missing;
  EXPECT_TRUE(CreateSkinButton(missing, u"MAIN", u"NOWHERE", host.Handle(), true, 1, 0, -1, context));
  GetClientRect(missing.Handle(), &place);
  EXPECT_EQ(place.right, 0);
}

}  // namespace
}  // namespace korvex
