/*
 * Keeps the module's caption-font provider in a function-local static and caches GDI fonts by
 * face, height and weight. The cache holds only weak pointers while buttons hold shared ones, so a
 * font is destroyed once its last button lets it go.
 */
#include "controls/caption_font.h"

#include <map>
#include <tuple>

namespace korvex {
namespace {

// One per module: the controls library is linked into each module.
CaptionFontProvider& Provider() {
  static CaptionFontProvider provider;
  return provider;
}

}  // namespace

void SetCaptionFontProvider(CaptionFontProvider provider) { Provider() = std::move(provider); }

ButtonCaptionFont CurrentCaptionFont() {
  // An unset or reset std::function tests false, so the code falls through to Arial 14.
  if (const CaptionFontProvider& provider = Provider()) return provider();
  return {L"Arial", 14};
}

SharedFont SharedCaptionFont(const std::wstring& face, int height, int weight) {
  using Key = std::tuple<std::wstring, int, int>;
  static std::map<Key, std::weak_ptr<const CFont>> fonts;
  const Key key{face, height, weight};
  if (SharedFont font = fonts[key].lock()) return font;
  // The sweep also removes the empty entry that operator[] has just inserted for this key, so the
  // map does not keep keys whose fonts are gone.
  std::erase_if(fonts, [](const auto& entry) { return entry.second.expired(); });
  auto font = std::make_shared<const CFont>(
      CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
  fonts[key] = font;
  return font;
}

}  // namespace korvex
