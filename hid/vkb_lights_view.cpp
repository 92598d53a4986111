/*
 * Works out, apart from any window, what the lights window shows. Key rectangles come from the
 * layout document, with the overlaps between keys cut out of the larger key. KeyColour and
 * CaptionFor turn a keyboard state into key colours and caption text. FitKeys, LayoutWindow and
 * ClientSizeFor convert between page pixels and client pixels around a fixed margin and header.
 * OpenBeside uses the same sizes to choose where the window first opens and at what scale.
 */
#include "hid/vkb_lights_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/core/skin_rect.h"
#include "keyboard/keyboard_layout.h"
#include "xml/xml_document.h"

namespace korvex::hid {

namespace {

constexpr int kMargin = 16;
constexpr int kTitleHeight = 30;
constexpr int kDetailsHeight = 22;
constexpr int kCaptionGap = 12;
// The header is 64 pixels (30 + 22 + 12): the title line, the details line and a gap before the
// keys.
constexpr int kHeaderHeight = kTitleHeight + kDetailsHeight + kCaptionGap;

std::u16string Number(int value) {
  std::u16string text;
  for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
  return text;
}

// Strict comparisons, so rectangles that only share an edge do not overlap.
bool Overlap(const ViewRect& a, const ViewRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

ViewRect Intersection(const ViewRect& a, const ViewRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

ViewRect Inflated(const ViewRect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// The product is taken in 64 bits, so large rectangles cannot overflow int.
long long Area(const ViewRect& r) { return static_cast<long long>(r.Width()) * r.Height(); }

// The smallest space the layout leaves between two keys side by side in a
// row (same top and bottom); 0 when no two keys stand so.
int KeyGap(const std::vector<KeyPlace>& places) {
  int gap = std::numeric_limits<int>::max();
  for (const KeyPlace& a : places)
    for (const KeyPlace& b : places)
      if (a.rect.top == b.rect.top && a.rect.bottom == b.rect.bottom && b.rect.left >= a.rect.right)
        gap = std::min(gap, b.rect.left - a.rect.right);
  return gap == std::numeric_limits<int>::max() ? 0 : gap;
}

// Only a strictly larger key gets a cut-out, so two overlapping keys of equal area keep their
// whole rectangles. For example, with a gap of 4, a larger key {100,40,140,80} over a smaller
// {90,60,120,80} gets the cut {100,56,124,80}.
void CutOverlaps(std::vector<KeyPlace>& places) {
  const int gap = KeyGap(places);
  for (KeyPlace& larger : places)
    for (const KeyPlace& smaller : places)
      if (&larger != &smaller && Overlap(larger.rect, smaller.rect) && Area(larger.rect) > Area(smaller.rect))
        larger.cutOuts.push_back(Intersection(larger.rect, Inflated(smaller.rect, gap)));
}

std::u16string OrDefault(std::u16string text, std::u16string_view fallback) {
  return text.empty() ? std::u16string(fallback) : text;
}

}  // namespace

// Key index i reads BUTTON_<i+1>, and its colour slot comes from kKeyMatrixPosition. Overlaps are
// cut only after every key has been read, because each cut needs the row gap over all keys.
std::vector<KeyPlace> KeyPlacesFromLayout(CXmlDocument& layout) {
  std::vector<KeyPlace> places;
  for (int key = 0; key < keyboard::kKeyCount; ++key) {
    const std::u16string value = GetXmlValue(layout, u"KEYBOARD", u"BUTTON_" + Number(key + 1));
    const controls::SkinRect skin = controls::ParseSkinRect(value);
    const ViewRect rect{skin.left, skin.top, skin.right, skin.bottom};
    if (rect.Empty()) continue;
    places.push_back({key, keyboard::kKeyMatrixPosition[key], rect, {}});
  }
  CutOverlaps(places);
  return places;
}

std::optional<devsim::Rgb> KeyColour(const devsim::KeyboardState& state, int matrixPosition) {
  const devsim::Lighting& lighting = state.lighting;
  // The profile check guards the array index before any colour is read; any effect other than
  // per-key and one-colour gives nullopt, which the window draws as an unlit key.
  if (!state.plugged || lighting.brightness == 0 || state.profile >= devsim::kProfilePositions) return std::nullopt;
  if (matrixPosition < 0 || matrixPosition >= devsim::kMatrixPositions) return std::nullopt;
  if (lighting.effect == kPerKeyEffect) return state.keyColors[state.profile][matrixPosition];
  if (lighting.effect == kOneColourEffect) return state.effectColors[state.profile];
  return std::nullopt;
}

// The fallback for effect e is "Effect e", even though its string key is numbered e+1.
LightsWording WordingFromStrings(CXmlDocument& strings) {
  LightsWording wording;
  for (int effect = 0; effect < kEffectCount; ++effect)
    wording.effects[effect] = OrDefault(GetXmlValue(strings, u"LIGHT_STRING", u"LIGHT_EFFECT_" + Number(effect + 1)),
                                        u"Effect " + Number(effect));
  wording.brightness = OrDefault(GetXmlValue(strings, u"LIGHT_STRING", u"BRIGHTNESS"), u"Brightness");
  wording.speed = OrDefault(GetXmlValue(strings, u"LIGHT_STRING", u"SPEED"), u"Speed");
  // The fallback keeps a trailing space because the profile number is appended directly, giving
  // "Profile 2".
  wording.profile = OrDefault(GetXmlValue(strings, u"MAIN", u"PROFILE"), u"Profile ");
  wording.pcMode = OrDefault(GetXmlValue(strings, u"MAIN", u"PCMODE"), u"PC mode");
  return wording;
}

// An effect past the named ones shows its number. For example, a one-colour effect in red with
// brightness 3, speed 2 and profile 0 gives the details "Brightness 3   ·   Speed 2   ·   PC
// mode".
LightsCaption CaptionFor(const devsim::KeyboardState& state, const LightsWording& wording) {
  const devsim::Lighting& lighting = state.lighting;
  LightsCaption caption;
  caption.title = lighting.effect < kEffectCount ? wording.effects[lighting.effect] : u"Effect " + Number(lighting.effect);
  if (lighting.effect == kOneColourEffect && state.profile < devsim::kProfilePositions) {
    const devsim::Rgb& c = state.effectColors[state.profile];
    caption.title += u"  (" + Number(c.red) + u", " + Number(c.green) + u", " + Number(c.blue) + u")";
  }
  const std::u16string separator = u"   \u00B7   ";
  caption.details = wording.brightness + u" " + Number(lighting.brightness) + separator + wording.speed + u" " +
                    Number(lighting.speed) + separator +
                    (state.profile == 0 ? wording.pcMode : wording.profile + Number(state.profile));
  return caption;
}

// Each edge is rounded separately. For example, with pageLeft 100, scale 0.5 and left 16, page x
// 140 maps to 16 + 20 = 36.
ViewRect ViewTransform::Map(const ViewRect& page) const {
  const auto x = [this](int v) { return left + static_cast<int>(std::lround((v - pageLeft) * scale)); };
  const auto y = [this](int v) { return top + static_cast<int>(std::lround((v - pageTop) * scale)); };
  return {x(page.left), y(page.top), x(page.right), y(page.bottom)};
}

ViewRect KeysBounds(const std::vector<KeyPlace>& places) {
  // No keys give an all-zero rectangle, which counts as Empty.
  if (places.empty()) return {};
  ViewRect bounds = places.front().rect;
  for (const KeyPlace& place : places) {
    bounds.left = std::min(bounds.left, place.rect.left);
    bounds.top = std::min(bounds.top, place.rect.top);
    bounds.right = std::max(bounds.right, place.rect.right);
    bounds.bottom = std::max(bounds.bottom, place.rect.bottom);
  }
  return bounds;
}

ViewTransform FitKeys(const std::vector<KeyPlace>& places, const ViewRect& area) {
  const ViewRect bounds = KeysBounds(places);
  ViewTransform transform;
  transform.pageLeft = bounds.left;
  transform.pageTop = bounds.top;
  if (bounds.Empty() || area.Empty()) {
    transform.scale = 0;
    transform.left = area.left;
    transform.top = area.top;
    return transform;
  }
  // The smaller ratio wins so both dimensions fit. For example, keys 1000x400 in an 800x400 area
  // give scale 0.8; the 320-pixel height leaves 80 spare, so the keys start 40 below the area's
  // top.
  transform.scale = std::min(static_cast<double>(area.Width()) / bounds.Width(),
                             static_cast<double>(area.Height()) / bounds.Height());
  transform.left = area.left + (area.Width() - static_cast<int>(std::lround(bounds.Width() * transform.scale))) / 2;
  transform.top = area.top + (area.Height() - static_cast<int>(std::lround(bounds.Height() * transform.scale))) / 2;
  return transform;
}

LightsLayout LayoutWindow(int width, int height) {
  LightsLayout layout;
  // Each far edge is clamped, so rectangles never invert in a tiny window; a short window leaves
  // an empty keys area, which FitKeys turns into scale 0.
  const int right = std::max(kMargin, width - kMargin);
  layout.title = {kMargin, kMargin, right, kMargin + kTitleHeight};
  layout.details = {kMargin, layout.title.bottom, right, layout.title.bottom + kDetailsHeight};
  layout.keys = {kMargin, kMargin + kHeaderHeight, right, std::max(kMargin + kHeaderHeight, height - kMargin)};
  return layout;
}

// This is the inverse of LayoutWindow. For example, keys 1000x400 at 0.75 need 750+32 by
// 300+32+64, which is 782x396.
ViewSize ClientSizeFor(const std::vector<KeyPlace>& places, double scale) {
  const ViewRect bounds = KeysBounds(places);
  return {static_cast<int>(std::lround(bounds.Width() * scale)) + 2 * kMargin,
          static_cast<int>(std::lround(bounds.Height() * scale)) + 2 * kMargin + kHeaderHeight};
}

ViewOpening OpenBeside(const std::vector<KeyPlace>& places, const ViewRect& suite, const ViewRect& workArea,
                       ViewSize frame, double largest, double smallest) {
  const ViewRect keys = KeysBounds(places);
  // The largest scale, in thousandths, whose window fits a room of that size.
  const auto scaleFor = [&](int roomWidth, int roomHeight) {
    // The room is what remains after the frame, margins and header, divided by the key size; the
    // result is floored to thousandths (0.4567 becomes 0.456) and capped at largest. A room too
    // small gives a negative or small scale, which loses to the other sides or triggers the
    // fallback.
    if (keys.Empty()) return largest;
    const double across = static_cast<double>(roomWidth - frame.width - 2 * kMargin) / keys.Width();
    const double down = static_cast<double>(roomHeight - frame.height - 2 * kMargin - kHeaderHeight) / keys.Height();
    return std::min(largest, std::floor(std::min(across, down) * 1000) / 1000);
  };
  const auto windowAt = [&](double scale, const auto& position) {
    const ViewSize client = ClientSizeFor(places, scale);
    const int width = client.width + frame.width, height = client.height + frame.height;
    const auto [x, y] = position(width, height);
    // The window is pushed back inside the work area; when it is wider or taller than the work
    // area, the left or top edge is kept.
    const int left = std::max(workArea.left, std::min(x, workArea.right - width));
    const int top = std::max(workArea.top, std::min(y, workArea.bottom - height));
    return ViewOpening{{left, top, left + width, top + height}, scale};
  };
  struct Side {
    double scale;
    std::pair<int, int> (*position)(const ViewRect& suite, int width, int height);
  };
  // The order is below, right, above. Each side is measured across the full work area along the
  // suite's edge; above places the window's bottom on the suite's top.
  const Side sides[] = {
      {scaleFor(workArea.Width(), workArea.bottom - suite.bottom),
       [](const ViewRect& s, int, int) { return std::pair{s.left, s.bottom}; }},
      {scaleFor(workArea.right - suite.right, workArea.Height()),
       [](const ViewRect& s, int, int) { return std::pair{s.right, s.top}; }},
      {scaleFor(workArea.Width(), suite.top - workArea.top),
       [](const ViewRect& s, int, int height) { return std::pair{s.left, s.top - height}; }},
  };
  // A strict comparison, so the earlier side keeps a tie.
  const Side* best = &sides[0];
  for (const Side& side : sides)
    if (side.scale > best->scale) best = &side;
  if (best->scale < smallest)
    return windowAt(largest, [&](int width, int height) { return std::pair{workArea.right - width, workArea.bottom - height}; });
  return windowAt(best->scale, [&](int width, int height) { return best->position(suite, width, height); });
}

}  // namespace korvex::hid
