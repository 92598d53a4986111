/*
 * Builds skin buttons and sizes skinned dialogs. CreateSkinButton parses the layout value at
 * section and key, places it against the normal picture's size, creates the window and then sets
 * its looks, toggle, tool tip, caption and font. SkinDialogSize gathers the text rectangles and
 * every child's rectangle in dialog client coordinates, and SkinWindowExtent picks the size from
 * them.
 */
#include "controls/skin_button.h"

#include <string>
#include <vector>

#include "xml/xml_document.h"
#include "xml/wide_text.h"

namespace korvex {
namespace {


}  // namespace

bool CreateSkinButton(CBitmapBtn& button, std::u16string_view section, std::u16string_view key,
                      HWND parent, const SkinButtonOptions& options, const SkinContext& context) {
  const std::u16string value =
      context.layout ? GetXmlValue(*context.layout, section, key) : std::u16string();
  const controls::SkinRect parsed = controls::ParseSkinRect(value);
  const SIZE picture = context.normal.Size();
  const controls::SkinButtonPlace place = controls::PlaceSkinButton(
      parsed, context.offsetX, context.offsetY, context.cutAtOrigin, {picture.cx, picture.cy});
  if (!button.Create(parent, ToRect(place.window), 0, WS_VISIBLE)) return false;

  // The window rectangle and the cut rectangle can differ: the cut is where the looks are taken
  // from the pictures.
  button.SetLooks(context.normal, context.hover, context.pressed, context.disabled, ToRect(place.cut));
  button.SetToggle(parsed.flag);
  button.SetToolTip(Wide(parsed.toolTip));
  if (options.withCaption && context.strings)
    button.SetCaption(Wide(GetXmlValue(*context.strings, section, key)), true, options.captionIndent);
  button.SetTextAlignment(options.textAlignment);
  if (options.textHeight != -1) button.SetFontHeight(options.textHeight);
  return true;
}

SIZE SkinDialogSize(HWND dialog, SIZE background, std::span<const RECT> texts) {
  // Room around the furthest text or button, and a size no dialog goes below.
  constexpr int kMargin = 20;
  constexpr controls::SkinExtent kMinimum{320, 160};
  std::vector<pixels::PixelRect> contents;
  for (const RECT& text : texts) contents.push_back({text.left, text.top, text.right, text.bottom});
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(child, &place);
    // A null source window maps from the screen to the dialog's client area, treating the RECT as
    // two POINTs.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    contents.push_back({place.left, place.top, place.right, place.bottom});
  }
  const controls::SkinExtent extent =
      controls::SkinWindowExtent({{background.cx, background.cy}}, contents, kMargin, kMinimum);
  return {extent.width, extent.height};
}

}  // namespace korvex
