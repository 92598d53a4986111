/*
 * Wraps an EDIT control: typed characters pass through ColourEditAccepts, its text reads back as a
 * clamped colour component, and it paints itself when the parent reflects the colour request to
 * it.
 */
#include "controls/clr_edit.h"

#include "controls/core/colour_edit_text.h"

namespace korvex {
namespace {

// Copies each wchar_t unit into a char16_t. Both are 16-bit on Windows, so surrogate pairs pass
// through unchanged.
std::u16string AsU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

bool CClrEdit::Create(HWND parent, const RECT& rect, UINT id, DWORD style) {
  return CreateControl(L"EDIT", 0, L"", WS_CHILD | style, rect, parent, id);
}

std::optional<int> CClrEdit::Component() const { return controls::ColourComponentFromText(AsU16(Text())); }

void CClrEdit::SetComponent(int value) {
  SetText(std::to_wstring(value).c_str());
  // Selecting an empty range at the text length puts the caret after the last digit.
  const LPARAM end = GetWindowTextLengthW(Handle());
  Send(EM_SETSEL, static_cast<WPARAM>(end), end);
}

LRESULT CClrEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && !controls::ColourEditAccepts(AsU16(Text()), static_cast<char16_t>(wParam))) return 0;
  return CWindow::WindowProc(message, wParam, lParam);
}

bool CClrEdit::OnReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
  HDC dc = reinterpret_cast<HDC>(wParam);
  // A fresh brush is made on every request, so a changed backgroundColour shows at the next
  // repaint. The member keeps the brush alive after its handle is returned.
  m_background = CBrush(CreateSolidBrush(backgroundColour));
  SetTextColor(dc, textColour);
  SetBkColor(dc, backgroundColour);
  result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_background));
  return true;
}

}  // namespace korvex
