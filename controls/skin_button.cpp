#include "controls/skin_button.h"

#include <string>

#include "xml/xml_document.h"
#include "xml/wide_text.h"

namespace korvex {
namespace {


}  // namespace

bool CreateSkinButton(CBitmapBtn& button, std::u16string_view section, std::u16string_view key,
                      HWND parent, bool withCaption, int textAlignment, int captionIndent,
                      int textHeight, const SkinContext& context) {
  const std::u16string value =
      context.layout ? GetXmlValue(*context.layout, section, key) : std::u16string();
  const controls::SkinRect parsed = controls::ParseSkinRect(value);
  RECT place = ToRect(parsed);
  OffsetRect(&place, context.offsetX, context.offsetY);
  if (!button.Create(parent, place, 0, WS_VISIBLE)) return false;

  RECT cut = place;
  if (context.cutAtOrigin) {
    cut = {0, 0, place.right - place.left, place.bottom - place.top};
    OffsetRect(&cut, context.offsetX, context.offsetY);
  }
  button.SetLooks(context.normal, context.hover, context.pressed, context.disabled, cut);
  button.SetToggle(parsed.flag);
  button.SetToolTip(Wide(parsed.toolTip));
  if (withCaption && context.strings)
    button.SetCaption(Wide(GetXmlValue(*context.strings, section, key)), true, captionIndent);
  button.SetTextAlignment(textAlignment);
  if (textHeight != -1) button.SetFontHeight(textHeight);
  return true;
}

}  // namespace korvex
