#include "settings/page_controls.h"

#include <memory>
#include <string>

#include "controls/caption_font.h"
#include "controls/core/skin_rect.h"
#include "controls/error_box.h"
#include "controls/pictures.h"
#include "controls/skin_button.h"
#include "framework/bitmap_region.h"
#include "framework/gdiplus_pictures.h"
#include "settings/core/key_marks.h"
#include "settings/skin_pictures.h"
#include "xml/wide_text.h"

namespace {

constexpr std::u16string_view kMain = u"MAIN";
constexpr std::u16string_view kKeyboard = u"KEYBOARD";
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The captions the page sets are drawn at this height whatever the skin's
// caption font says; key captions keep the skin's height.
constexpr int kPageCaptionHeight = 14;
constexpr int kLeft = 0, kCentred = 1;
// The page's size when no picture gives one: its buttons with this margin,
// and at least this size.
constexpr int kFallbackMargin = 10;
constexpr korvex::controls::SkinExtent kFallbackPageSize{320, 200};

using korvex::Wide;

// A caption the page sets: no indent, white, at the page's height.
void SetPageCaption(korvex::CBitmapBtn& button, std::u16string_view text) {
  button.SetCaption(Wide(text), true, 0);
  button.SetNormalTextColour(kWhite);
  button.SetActiveTextColour(kWhite);
  button.SetFontHeight(kPageCaptionHeight);
}

// A picture in any format GDI+ reads, as a bitmap the page can copy from
// quickly at every paint; empty when it cannot be read.
korvex::CBitmap LoadBackground(const std::filesystem::path& path) {
  std::unique_ptr<Gdiplus::Bitmap> picture = korvex::LoadGdiplusBitmap(path.c_str());
  HBITMAP bitmap = nullptr;
  if (!picture || picture->GetHBITMAP(Gdiplus::Color(0, 0, 0), &bitmap) != Gdiplus::Ok) return {};
  return korvex::CBitmap(bitmap);
}

}  // namespace

// Captions come from ApplyTexts, which sets every one of them, so the
// buttons are created without. The state pictures decode on a thread of
// their own while the windows are made here; the buttons get their looks
// once the pictures are in.
void CPageControls::Build(HWND page, std::function<void(const PageClick&)> onClick) {
  onClick_ = std::move(onClick);
  commandPlaces_.clear();
  korvex::SharedPicture mask;
  CSkinPictureLoader pictures(PictureRequests(mask));
  CreateCommandButtons(page);
  profileIcon_ = korvex::ToRect(korvex::controls::ParseSkinRect(skin_.ButtonValue(kMain, u"PROFILE_ICON")));
  CreateKeyButtons(page);
  pictures.Wait();
  ShapePage(page, mask);
  GiveLooks();
  ApplyTexts();
}

std::vector<SkinPictureRequest> CPageControls::PictureRequests(korvex::SharedPicture& mask) {
  auto request = [&](std::u16string_view key, korvex::SharedPicture& picture) {
    return SkinPictureRequest{skin_.StatePicture(skin_.SkinValue(kMain, key)).wstring(), &picture};
  };
  return {request(u"MAIN_NORMAL", normal_), request(u"MAIN_OVER", hover_), request(u"MAIN_DOWN", pressed_),
          request(u"MAIN_DISABLE", disabled_), request(u"MAIN_SET", assigned_),
          {skin_.Picture(skin_.SkinValue(kMain, u"MAIN_MASK")).wstring(), &mask}};
}

void CPageControls::ShapePage(HWND page, const korvex::SharedPicture& mask) {
  // The mask gives the page its shape and size. When it gives no shape (a
  // damaged or missing picture, an empty skin), the user is told, and the
  // page takes its background's size, or else the size that holds all its
  // buttons: a page the user can still use, every button in reach.
  korvex::CRegion region = mask ? korvex::BitmapToRegion(mask->View()) : korvex::CRegion();
  const bool shaped = region && korvex::SetWindowShape(page, std::move(region));
  if (!shaped) korvex::ShowErrorBox(page);
  std::vector<korvex::pixels::PixelRect> places;
  for (const auto& [button, place] : commandPlaces_) places.push_back({place.left, place.top, place.right, place.bottom});
  for (const RECT& place : keyPlaces_) places.push_back({place.left, place.top, place.right, place.bottom});
  auto sizeOf = [](const korvex::SharedPicture& picture) {
    return picture ? korvex::controls::SkinExtent{picture->Width(), picture->Height()} : korvex::controls::SkinExtent{};
  };
  pageSize_ = korvex::controls::SkinWindowExtent({shaped ? sizeOf(mask) : korvex::controls::SkinExtent{}, sizeOf(normal_)},
                                                 places, kFallbackMargin, kFallbackPageSize);
  SetWindowPos(page, nullptr, 0, 0, pageSize_.width, pageSize_.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  // The page paints its background from the standard picture, also under
  // the UK layout; that is the normal picture already decoded unless the UK
  // layout took that from its own folder.
  const std::filesystem::path background = skin_.Picture(skin_.SkinValue(kMain, u"MAIN_NORMAL"));
  background_.Reset();
  if (background != skin_.StatePicture(skin_.SkinValue(kMain, u"MAIN_NORMAL"))) background_ = LoadBackground(background);
}

// A button whose layout rectangle reaches past the page is clipped to it.
// The buttons were made before the pictures were in, clipped only to the
// largest size a skin may ask for.
void CPageControls::ClipToPage(korvex::CBitmapBtn& button, RECT& place) const {
  const RECT clipped = korvex::ToRect(
      korvex::controls::ClipToExtent({place.left, place.top, place.right, place.bottom}, pageSize_));
  if (EqualRect(&clipped, &place)) return;
  place = clipped;
  SetWindowPos(button.Handle(), nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every look references the shared state pictures; each key also gets its
// looks by mark: extra picture 0 disabled, 1 assigned.
void CPageControls::GiveLooks() {
  for (auto& [button, place] : commandPlaces_) {
    ClipToPage(*button, place);
    button->SetLooks(normal_, hover_, pressed_, disabled_, place);
  }
  for (int key = 0; key < KEY_COUNT; ++key) {
    korvex::CBitmapBtnEx& button = keys_[key];
    RECT& place = keyPlaces_[key];
    ClipToPage(button, place);
    button.SetLooks(normal_, hover_, pressed_, disabled_, place);
    button.AddPicture(place, disabled_);
    button.AddPicture(place, assigned_);
  }
}

void CPageControls::Listen(korvex::CBitmapBtn& button, const PageClick& click) {
  button.SetCommandHandler([this, click](korvex::ButtonEvent event) {
    if (event == korvex::ButtonEvent::Click || event == korvex::ButtonEvent::Toggled) onClick_(click);
  });
}

// No pictures yet: GiveLooks cuts the looks once they are decoded.
korvex::SkinContext CPageControls::Context(CXmlDocument& layout) {
  korvex::SkinContext context;
  context.layout = &layout;
  context.strings = &skin_.StringDocument();
  return context;
}

RECT CPageControls::LayoutPlace(CXmlDocument& layout, std::u16string_view section, std::u16string_view key) {
  return korvex::ToRect(korvex::controls::ParseSkinRect(GetXmlValue(layout, section, key)));
}

void CPageControls::CreateCommandButtons(HWND page) {
  const korvex::SkinContext context = Context(skin_.ButtonDocument());

  auto create = [&](const PageButtonSkin& skin) {
    korvex::CBitmapBtn& button = Command(skin.button);
    korvex::CreateSkinButton(button, kMain, skin.layoutKey, page, {.textAlignment = skin.leftAligned ? kLeft : kCentred},
                             context);
    commandPlaces_.emplace_back(&button, LayoutPlace(skin_.ButtonDocument(), kMain, skin.layoutKey));
    Listen(button, {.kind = PageClick::Kind::Command, .command = skin.button});
    if (skin.label) {
      button.SetNormalTextColour(kWhite);
      button.SetActiveTextColour(kWhite);
    }
  };
  // The command and label buttons up to KEY_TEXT, the profile buttons, then
  // the rest.
  std::size_t next = 0;
  for (; next < kPageButtons.size() && kPageButtons[next].button != PageButton::Macro; ++next)
    create(kPageButtons[next]);
  for (int position = 0; position < PROFILE_COUNT; ++position) {
    korvex::CBitmapBtn& button = profiles_[position];
    korvex::CreateSkinButton(button, kMain, ProfileButtonKey(position), page, {.textAlignment = kLeft}, context);
    commandPlaces_.emplace_back(&button, LayoutPlace(skin_.ButtonDocument(), kMain, ProfileButtonKey(position)));
    button.SetTextAlignment(kCentred);
    Listen(button, {.kind = PageClick::Kind::Profile, .index = position});
  }
  for (; next < kPageButtons.size(); ++next) create(kPageButtons[next]);
}

void CPageControls::CreateKeyButtons(HWND page) {
  CXmlDocument layout;
  layout.LoadFile(skin_.KeyboardLayoutFile());
  const korvex::SkinContext context = Context(layout);
  for (int key = 0; key < KEY_COUNT; ++key) {
    korvex::CBitmapBtnEx& button = keys_[key];
    const std::u16string name = KeyButtonKey(key);
    korvex::CreateSkinButton(button, kKeyboard, name, page, {.textAlignment = kCentred}, context);
    keyPlaces_[key] = LayoutPlace(layout, kKeyboard, name);
    button.EnableToolTip(false);
    Listen(button, {.kind = PageClick::Kind::Key, .index = key});
    if (key == ENTER_KEY_INDEX) button.SetWindowMask(skin_.Picture(u"EnterMask.bmp").wstring());
    if (IsAlwaysHiddenKey(key)) ShowWindow(button.Handle(), SW_HIDE);
  }
}

void CPageControls::ApplyTexts() {
  CXmlDocument& strings = skin_.StringDocument();
  const korvex::ButtonCaptionFont font = korvex::CurrentCaptionFont();
  auto layoutToolTip = [&](std::u16string_view key) {
    return korvex::controls::ParseSkinRect(skin_.ButtonValue(kMain, key)).toolTip;
  };
  for (const PageButtonSkin& skin : kPageButtons) {
    korvex::CBitmapBtn& button = Command(skin.button);
    button.SetFontFace(font.face);
    if (!skin.captionKey.empty()) SetPageCaption(button, PageButtonCaption(strings, skin));
    if (!skin.label) button.SetToolTip(Wide(PageButtonToolTip(strings, skin, layoutToolTip(skin.layoutKey))));
  }
  Command(PageButton::KeyLabel).SetTextAlignment(kCentred);
  for (int position = 0; position < PROFILE_COUNT; ++position) {
    korvex::CBitmapBtn& button = profiles_[position];
    button.SetFontFace(font.face);
    SetPageCaption(button, ProfileButtonCaption(strings, position));
    button.SetToolTip(
        Wide(ProfileButtonToolTip(strings, position, layoutToolTip(ProfileButtonKey(position)))));
  }
  for (int key = 0; key < KEY_COUNT; ++key) {
    korvex::CBitmapBtnEx& button = keys_[key];
    button.SetFontFace(font.face);
    button.SetFontHeight(font.height);
    button.SetCaption(Wide(KeyButtonCaption(strings, key)), true, 0);
  }
}
