#include "controls/bitmap_btn_ex.h"

#include "controls/pictures.h"

namespace korvex {

void CBitmapBtnEx::AddPicture(const RECT& rect, HBITMAP statePicture) {
  CBitmap picture;
  CutPicture(picture, statePicture, rect);
  m_pictures.push_back(std::move(picture));
  Repaint();
}

void CBitmapBtnEx::SetExtraPicture(int index) {
  if (m_extraIndex == index) return;
  m_extraIndex = index;
  Repaint();
}

controls::LookChoice CBitmapBtnEx::ChooseLook(const controls::ButtonState& state) const {
  return controls::ChooseKeyButtonLook(state, m_extraIndex, static_cast<int>(m_pictures.size()));
}

HBITMAP CBitmapBtnEx::ExtraLook(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_pictures.size()) return nullptr;
  return m_pictures[static_cast<size_t>(index)];
}

}  // namespace korvex
