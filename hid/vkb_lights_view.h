#pragma once
// What the virtual keyboard's lights window draws, worked out apart from the
// window: where each key sits (the settings page's own key rectangles, read
// from KeyboardButtons.xml), the colour each key shows for the lighting the
// keyboard holds, how the keys fit the window, and the lines of text about
// the lighting (in the words of the suite's string file).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "devsim/keyboard_state.h"

class CXmlDocument;

namespace korvex::hid {

struct ViewRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

struct KeyPlace {
  int key = 0;             // key index 0..110
  int matrixPosition = 0;  // where the keyboard keeps its colour
  ViewRect rect;           // in the page's pixels
  // Parts of `rect` that belong to a neighbour and the gap around it: a key
  // that reaches over another one's place (the ISO Enter over the key left
  // of its lower half) is drawn without them.
  std::vector<ViewRect> cutOuts;
};

// The keys of a KeyboardButtons.xml document (section KEYBOARD, BUTTON_<i+1>
// for key index i), in key order; a key without a usable rectangle is left
// out. Overlaps are cut out of the larger key, with the gap the layout keeps
// between neighbours in a row.
std::vector<KeyPlace> KeyPlacesFromLayout(CXmlDocument& layout);

// The colour a key shows: every key its own colour of the current profile
// position under the per-key effect (19), the effect colour under the one
// colour effect (16); nothing under the other effects, which the keyboard
// animates itself, and nothing while the lights are off (effect 0, or
// brightness 0) or the keyboard is unplugged.
std::optional<devsim::Rgb> KeyColour(const devsim::KeyboardState& state, int matrixPosition);

constexpr int kPerKeyEffect = 19;
constexpr int kOneColourEffect = 16;
constexpr int kEffectCount = 20;

// The words the window uses, from a string document (Strings.xml): the
// effect names (LIGHT_STRING/LIGHT_EFFECT_1..20), "Brightness", "Speed", the
// profile words of the page (MAIN/PROFILE, MAIN/PCMODE). A missing word
// falls back to English.
struct LightsWording {
  std::array<std::u16string, kEffectCount> effects;
  std::u16string brightness, speed, profile, pcMode;
};
LightsWording WordingFromStrings(CXmlDocument& strings);

// The two lines over the keys: the effect's name (with its colour for the
// one colour effect), then brightness, speed and the current profile.
struct LightsCaption {
  std::u16string title;
  std::u16string details;
  friend bool operator==(const LightsCaption&, const LightsCaption&) = default;
};
LightsCaption CaptionFor(const devsim::KeyboardState& state, const LightsWording& wording);

// Scales and moves page rectangles into the window.
struct ViewTransform {
  double scale = 1.0;
  int pageLeft = 0, pageTop = 0;  // the page point that lands on (left, top)
  int left = 0, top = 0;
  ViewRect Map(const ViewRect& page) const;
};

// The rectangle around every key.
ViewRect KeysBounds(const std::vector<KeyPlace>& places);

// The largest scale at which the keys fit `area`, the keys centred in it.
// An empty area or no keys give scale 0 (nothing drawn).
ViewTransform FitKeys(const std::vector<KeyPlace>& places, const ViewRect& area);

// Where the window puts its parts in a client area of `width` by `height`:
// the two caption lines at the top, the keys below them, a margin around.
struct LightsLayout {
  ViewRect title, details, keys;
};
LightsLayout LayoutWindow(int width, int height);

// The client size that shows the keys at `scale` of the page's size.
struct ViewSize {
  int width = 0, height = 0;
};
ViewSize ClientSizeFor(const std::vector<KeyPlace>& places, double scale);

// Where the window opens beside the suite's main window `suite`, inside the
// screen's work area, and at what scale of the page it draws the keys: on the
// side (below, right of, above the suite; the first on a tie) that has room
// for the largest keys, at most `largest`; below and above with left edges
// aligned, right with tops aligned, pulled into the work area. When no side
// has room for keys of at least `smallest`, at `largest` in the work area's
// lower right corner. `frame` is what the window's frame adds to its client
// size.
struct ViewOpening {
  ViewRect window;
  double scale = 0;
};
ViewOpening OpenBeside(const std::vector<KeyPlace>& places, const ViewRect& suite, const ViewRect& workArea,
                       ViewSize frame, double largest, double smallest);

}  // namespace korvex::hid
