#pragma once
// CBitmapBtnEx: the settings page's key button. An image button with a list
// of extra pictures, one of which may replace its normal look (the page picks
// it from the key's mark: assigned, disabled, ...).

#include <vector>

#include "controls/bitmap_btn.h"

namespace korvex {

class CBitmapBtnEx : public CBitmapBtn {
 public:
  // Appends the picture cut from `statePicture` at `rect` (referenced when
  // the state picture is shared, else copied).
  void AddPicture(const RECT& rect, const StatePicture& statePicture);
  size_t PictureCount() const { return m_pictures.size(); }
  // The extra picture shown in place of the normal look; -1 (or an index past
  // the list) shows the normal look. Repaints on change.
  void SetExtraPicture(int index);
  int ExtraPicture() const { return m_extraIndex; }

 protected:
  controls::LookChoice ChooseLook(const controls::ButtonState& state) const override;
  const CPictureCut* ExtraLook(int index) const override;

 private:
  std::vector<CPictureCut> m_pictures;
  int m_extraIndex = -1;
};

}  // namespace korvex
