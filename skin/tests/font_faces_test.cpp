// The font faces the skin's string files and the programs name draw real
// glyphs: Latin text in Arial and Tahoma, Japanese, Korean and Chinese text
// in the faces the CJK string files name, and CJK text in the Latin faces
// through font linking. GDI draws a character it has no glyph for as an empty
// box, the same box for every such character; so two different characters
// drawing two different pictures prove real glyphs.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "framework/device_contexts.h"
#include "framework/gdi_objects.h"

namespace {

using korvex::CBitmap;
using korvex::CFont;
using korvex::CMemoryDC;
using korvex::CSelectObject;

struct Sample {
  const wchar_t* face;
  wchar_t first, second;  // two different characters of the script
};

// The Windows faces the string files and the programs ask for, with two
// characters of the script each must draw. The Latin faces must also draw
// CJK (linked).
const Sample kSamples[] = {
    {L"Arial", L'A', L'B'},
    {L"Tahoma", L'W', L'K'},
    {L"Meiryo", L'\u65e5', L'\u672c'},
    {L"Malgun Gothic", L'\ud55c', L'\uad6d'},
    {L"Microsoft YaHei", L'\u7b80', L'\u4f53'},
    {L"Microsoft JhengHei", L'\u7e41', L'\u9ad4'},
};
// CJK characters the Latin faces have no glyph of their own for.
const wchar_t kLinkedPair[] = {L'\u65e5', L'\ud55c'};
// A private-use character no font here has: GDI draws the missing-glyph box.
const wchar_t kNoGlyph = L'\ue000';

constexpr int kCell = 48;
constexpr int kFontHeight = 32;

CFont MakeFont(const wchar_t* face, int height) {
  return CFont(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face));
}

// The pixels of one character drawn black on white in a square cell.
std::vector<uint32_t> DrawCharacter(const wchar_t* face, wchar_t character) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kCell;
  info.bmiHeader.biHeight = -kCell;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  CBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  CMemoryDC dc;
  CSelectObject keep_bitmap(dc, bitmap);
  CFont font = MakeFont(face, kFontHeight);
  CSelectObject keep_font(dc, font);
  RECT cell{0, 0, kCell, kCell};
  FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutW(dc, 4, 4, &character, 1);
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  return std::vector<uint32_t>(pixels, pixels + kCell * kCell);
}

int InkedPixels(const std::vector<uint32_t>& pixels) {
  int inked = 0;
  for (uint32_t pixel : pixels) inked += (pixel & 0xFFFFFF) != 0xFFFFFF;
  return inked;
}

void ExpectRealGlyphs(const wchar_t* face, wchar_t first, wchar_t second) {
  const auto a = DrawCharacter(face, first);
  const auto b = DrawCharacter(face, second);
  const auto box = DrawCharacter(face, kNoGlyph);
  EXPECT_GT(InkedPixels(a), 10) << "face " << std::wstring(face).c_str() << " draws nothing";
  EXPECT_TRUE(a != b) << "face draws the same picture for two different characters: no glyphs, only boxes";
  EXPECT_TRUE(a != box) << "face draws the missing-glyph box";
  EXPECT_TRUE(b != box) << "face draws the missing-glyph box";
}

TEST(FontFaces, EveryNamedFaceDrawsItsScript) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(testing::Message() << "face " << std::string(sample.face, sample.face + wcslen(sample.face)));
    ExpectRealGlyphs(sample.face, sample.first, sample.second);
  }
}

TEST(FontFaces, LatinFacesDrawCjkThroughTheirLinkedFont) {
  for (const wchar_t* face : {L"Arial", L"Tahoma"}) {
    SCOPED_TRACE(testing::Message() << "face " << std::string(face, face + wcslen(face)));
    ExpectRealGlyphs(face, kLinkedPair[0], kLinkedPair[1]);
  }
}

// The skin tests assume that a face draws a character it lacks from its
// linked font, character by character, and the box where no linked font has
// it: arrows in Tahoma come from the link, U+21B5 (which no font here has) is
// a box.
TEST(FontFaces, TahomaDrawsWhatItLacksFromItsLinkAndBoxesWhatNoFontHas) {
  const auto up = DrawCharacter(L"Tahoma", L'\u2191');
  const auto down = DrawCharacter(L"Tahoma", L'\u2193');
  const auto box = DrawCharacter(L"Tahoma", kNoGlyph);
  EXPECT_TRUE(up != down && up != box && down != box) << "Tahoma draws arrows as boxes: no font link";
  EXPECT_TRUE(DrawCharacter(L"Tahoma", L'\u21b5') == box) << "a character no font has is not drawn as the box";
}

// Arial is not a font of its own here: it must be the metric-compatible
// replacement, so captions measured for Arial fit as measured.
TEST(FontFaces, ArialHasArialMetrics) {
  CMemoryDC dc;
  SIZE arial{}, liberation{}, fallback{};
  const std::wstring text = L"Profil zur\u00fccksetzen";
  for (auto [face, size] : {std::pair{L"Arial", &arial}, {L"Liberation Sans", &liberation}, {L"Tahoma", &fallback}}) {
    CFont font = MakeFont(face, 14);
    CSelectObject keep(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), size);
  }
  EXPECT_EQ(arial.cx, liberation.cx);
  EXPECT_NE(liberation.cx, fallback.cx) << "the check cannot tell Arial from another face";
}

}  // namespace
