/*
 * Keeps the key button's extra pictures and plugs them into the base button's look choice, passing
 * the chosen index and the list's size to ChooseKeyButtonLook.
 */
#include "controls/bitmap_btn_ex.h"

namespace korvex {

void CBitmapBtnEx::AddPicture(const RECT& rect, const StatePicture& statePicture) {
  CPictureCut picture;
  statePicture.CutInto(picture, rect);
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

const CPictureCut* CBitmapBtnEx::ExtraLook(int index) const {
  // Indexes outside the list, such as the default -1, give no picture.
  if (index < 0 || static_cast<size_t>(index) >= m_pictures.size()) return nullptr;
  return &m_pictures[static_cast<size_t>(index)];
}

}  // namespace korvex
