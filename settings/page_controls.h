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

#include "controls/bitmap_btn.h"
#include "controls/bitmap_btn_ex.h"
#include "controls/skin_button.h"
#include "framework/gdi_objects.h"
#include "settings/core/page_buttons.h"
#include "settings/core/skin_files.h"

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
  void LoadPictures(HWND page);
  // The page's state pictures with rectangles from `layout`.
  korvex::SkinContext Context(CXmlDocument& layout);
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
  std::array<korvex::CBitmapBtn, kPageButtons.size()> commands_;
  std::array<korvex::CBitmapBtn, PROFILE_COUNT> profiles_;
  std::array<korvex::CBitmapBtnEx, KEY_COUNT> keys_;
};
