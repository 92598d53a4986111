#pragma once
// CPageControls: the settings page's skin made into windows: the page's
// pictures (state pictures, background, mask), its 14 command and label
// buttons, 4 profile buttons and 111 key buttons, and their texts in the
// current language.
//
// It knows nothing of what a click means: every click goes to the handler
// the page gives Build.

#include <windows.h>

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/bitmap_btn.h"
#include "controls/bitmap_btn_ex.h"
#include "controls/skin_button.h"
#include "framework/gdi_objects.h"
#include "settings/core/page_buttons.h"
#include "settings/core/skin_files.h"
#include "settings/skin_pictures.h"

// A click on one of the page's buttons.
struct PageClick {
  enum class Kind { Command, Profile, Key } kind = Kind::Command;
  PageButton command = PageButton::Setting;  // Kind::Command
  int index = -1;                            // Kind::Profile: position; Kind::Key: key index
};

class CPageControls {
 public:
  explicit CPageControls(CSkinFiles& skin) : skin_(skin) {}

  // Shapes and sizes `page` by the mask picture, loads the pictures and
  // creates every button as a child of `page`, in the page's order, with its
  // texts. Clicks go to `onClick`.
  void Build(HWND page, std::function<void(const PageClick&)> onClick);
  // Sets every caption, tool tip and caption font again from the string
  // document (after a language change).
  void ApplyTexts();

  korvex::CBitmapBtn& Command(PageButton button) { return commands_[static_cast<int>(button)]; }
  korvex::CBitmapBtn& Profile(int position) { return profiles_[position]; }
  korvex::CBitmapBtnEx& Key(int key) { return keys_[key]; }
  // The background the page paints (null when the picture is missing).
  HBITMAP Background() const {
    if (background_) return background_;
    return normal_ ? normal_->Handle() : nullptr;
  }
  const RECT& ProfileIconRect() const { return profileIcon_; }

 private:
  // The pictures to decode: the state pictures and the page's mask.
  std::vector<SkinPictureRequest> PictureRequests(korvex::SharedPicture& mask);
  // Shapes and sizes the page by its mask (by its background or its
  // buttons when the mask gives no shape, after the "error" box); loads the
  // background when it is not the normal picture.
  void ShapePage(HWND page, const korvex::SharedPicture& mask);
  // Clips every button to the page and cuts its looks out of the state
  // pictures.
  void GiveLooks();
  void ClipToPage(korvex::CBitmapBtn& button, RECT& place) const;
  // Rectangles from `layout`, captions from the string document.
  korvex::SkinContext Context(CXmlDocument& layout);
  static RECT LayoutPlace(CXmlDocument& layout, std::u16string_view section, std::u16string_view key);
  void CreateCommandButtons(HWND page);
  void CreateKeyButtons(HWND page);
  void Listen(korvex::CBitmapBtn& button, const PageClick& click);

  CSkinFiles& skin_;
  std::function<void(const PageClick&)> onClick_;
  // The state pictures, shared by the looks of every button cut from them.
  korvex::SharedPicture normal_, hover_, pressed_, disabled_, assigned_;
  // The background when it is not the normal picture itself (under the UK
  // layout the state pictures come from elsewhere).
  korvex::CBitmap background_;
  RECT profileIcon_{};
  korvex::controls::SkinExtent pageSize_{};
  std::array<korvex::CBitmapBtn, kPageButtons.size()> commands_;
  std::array<korvex::CBitmapBtn, PROFILE_COUNT> profiles_;
  std::array<korvex::CBitmapBtnEx, KEY_COUNT> keys_;
  // Where each button's looks are cut: the command, label and profile
  // buttons, and the keys.
  std::vector<std::pair<korvex::CBitmapBtn*, RECT>> commandPlaces_;
  std::array<RECT, KEY_COUNT> keyPlaces_{};
};
