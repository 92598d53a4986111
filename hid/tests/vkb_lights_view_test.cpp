/*
 * Checks the computations behind the virtual keyboard's lights window, none of them drawing.
 * KeyPlacesFromLayout reads key rectangles from the page layout and cuts overlaps out of the
 * larger key; KeyColour picks a key's colour from a KeyboardState, and WordingFromStrings with
 * CaptionFor build the title and detail lines. KeysBounds and FitKeys scale and centre the keys
 * into an area, LayoutWindow splits a client area into caption and keys, and OpenBeside places and
 * sizes the window next to the suite on the screen.
 */
#include "hid/vkb_lights_view.h"

#include <gtest/gtest.h>

#include "keyboard/keyboard_layout.h"
#include "xml/xml_document.h"

namespace korvex::hid {
namespace {

// A parse failure is recorded by EXPECT_TRUE, and the document is returned all the same.
CXmlDocument Document(std::u16string_view text) {
  CXmlDocument document;
  EXPECT_TRUE(document.SetText(text));
  return document;
}

// Three keys of a row with a gap of 4, an ISO-shaped Enter (key 70) over
// two rows, and key 71 left of the Enter's lower half, reaching 13 px under
// its upper half, as the page's layout has them.
constexpr char16_t kLayout[] =
    u"<root><KEYBOARD>"
    u"<BUTTON_1>1,100,10,48,48,,FALSE</BUTTON_1>"
    u"<BUTTON_2>2,152,10,48,48,,FALSE</BUTTON_2>"
    u"<BUTTON_3>3,204,10,,,,FALSE</BUTTON_3>"
    u"<BUTTON_71>71,702,62,74,100,,FALSE</BUTTON_71>"
    u"<BUTTON_72>72,650,114,65,48,,FALSE</BUTTON_72>"
    u"</KEYBOARD></root>";

// BUTTON_n becomes key n−1 (1 → 0, 71 → 70), and "x,y,w,h" becomes a rectangle: 100,10,48,48 →
// {100,10,148,58}.
TEST(LightsViewTest, KeyPlacesComeFromThePageLayoutAndTheLargerKeyGivesUpAnOverlap) {
  CXmlDocument layout = Document(kLayout);
  const std::vector<KeyPlace> places = KeyPlacesFromLayout(layout);
  ASSERT_EQ(places.size(), 4u) << "the key without a size is left out";
  EXPECT_EQ(places[0].key, 0);
  EXPECT_EQ(places[0].matrixPosition, keyboard::kKeyMatrixPosition[0]);
  EXPECT_EQ(places[0].rect, (ViewRect{100, 10, 148, 58}));
  EXPECT_TRUE(places[0].cutOuts.empty());
  // The Enter spans 702–776 × 62–162 and key 72 spans 650–715 × 114–162; they overlap over 702–715
  // × 114–162, and the Enter, at 7400 px² against 3120, is the larger, so it gives up that
  // overlap.
  const KeyPlace& enter = places[2];
  EXPECT_EQ(enter.key, 70);
  ASSERT_EQ(enter.cutOuts.size(), 1u);
  // The key under the Enter's upper half, widened by the row gap (4), taken
  // from the Enter: its lower half starts 4 px right of that key.
  EXPECT_EQ(enter.cutOuts[0], (ViewRect{702, 110, 719, 162}));
  // The smaller key keeps its whole rectangle.
  EXPECT_TRUE(places[3].cutOuts.empty());
}

TEST(LightsViewTest, TheKeysColourFollowsTheEffectOfTheCurrentProfilePosition) {
  devsim::KeyboardState base = devsim::FactoryState();
  base.profile = 2;
  base.lighting.brightness = 3;
  // The matrix position of key 39; keyColors is indexed by profile, then by matrix position, so
  // with profile 2 only row 2 counts and the blue of row 1 is never shown.
  const int w = keyboard::kKeyMatrixPosition[39];
  base.keyColors[2][w] = {255, 0, 0};
  base.keyColors[1][w] = {0, 0, 255};
  base.effectColors[2] = {0, 200, 10};
  struct Case {
    const char* what;
    uint8_t effect, brightness;
    bool plugged;
    int position;
    std::optional<devsim::Rgb> expected;
  };
  // Effect 19 shows the key's own colour from the current profile, effect 16 shows effectColors of
  // that profile on every key, and effect 5, effect 0, brightness 0, an unplugged keyboard or a
  // position one past the matrix give no colour; a key never set keeps FactoryState's white.
  const Case cases[] = {
      {"per-key effect: the key's own colour at the current position", 19, 3, true, w, devsim::Rgb{255, 0, 0}},
      {"per-key effect, another key", 19, 3, true, keyboard::kKeyMatrixPosition[0], devsim::Rgb{255, 255, 255}},
      {"one colour effect: the effect colour on every key", 16, 3, true, w, devsim::Rgb{0, 200, 10}},
      {"an animated effect: the keyboard's own show", 5, 3, true, w, std::nullopt},
      {"effect 0: off", 0, 3, true, w, std::nullopt},
      {"brightness 0: off", 19, 0, true, w, std::nullopt},
      {"unplugged: dark", 19, 3, false, w, std::nullopt},
      {"a position outside the matrix", 19, 3, true, devsim::kMatrixPositions, std::nullopt},
  };
  for (const Case& c : cases) {
    devsim::KeyboardState state = base;
    state.lighting.effect = c.effect;
    state.lighting.brightness = c.brightness;
    state.plugged = c.plugged;
    EXPECT_EQ(KeyColour(state, c.position), c.expected) << c.what;
  }
}

// Effect n takes its name from LIGHT_EFFECT_<n+1>: 19 reads "Tastenfarben" from LIGHT_EFFECT_20
// and 16 reads "Statisch" from LIGHT_EFFECT_17, followed by the profile's effect colour.
TEST(LightsViewTest, TheCaptionNamesTheEffectInTheStringFilesWords) {
  CXmlDocument strings = Document(
      u"<root><MAIN><PROFILE>Profil </PROFILE><PCMODE>PC-Modus</PCMODE></MAIN>"
      u"<LIGHT_STRING><LIGHT_EFFECT_17>Statisch</LIGHT_EFFECT_17><LIGHT_EFFECT_20>Tastenfarben</LIGHT_EFFECT_20>"
      u"<BRIGHTNESS>Helligkeit</BRIGHTNESS><SPEED>Tempo</SPEED></LIGHT_STRING></root>");
  const LightsWording wording = WordingFromStrings(strings);
  devsim::KeyboardState state = devsim::FactoryState();
  // Effect 19, brightness 4 and speed 2, as the details line shows; profile 1 reads "Profil 1"
  // through PROFILE with its trailing space, and profile 0 reads PCMODE.
  state.lighting = {19, 0, 4, 2, 0};
  state.profile = 1;
  EXPECT_EQ(CaptionFor(state, wording),
            (LightsCaption{u"Tastenfarben", u"Helligkeit 4   \u00B7   Tempo 2   \u00B7   Profil 1"}));
  state.lighting.effect = 16;
  state.profile = 0;
  state.effectColors[0] = {0, 255, 7};
  EXPECT_EQ(CaptionFor(state, wording),
            (LightsCaption{u"Statisch  (0, 255, 7)", u"Helligkeit 4   \u00B7   Tempo 2   \u00B7   PC-Modus"}));
  state.lighting.effect = 3;
  // Effects 3 and 200 have no word in these strings and fall back to "Effect n".
  EXPECT_EQ(CaptionFor(state, wording).title, u"Effect 3") << "a word missing from the file falls back";
  state.lighting.effect = 200;
  EXPECT_EQ(CaptionFor(state, wording).title, u"Effect 200");
}

TEST(LightsViewTest, TheKeysFitTheAreaCentredAtTheLargestScale) {
  std::vector<KeyPlace> places{{0, 0, {100, 50, 300, 150}, {}}, {1, 1, {250, 100, 500, 250}, {}}};
  // The union of both keys is 400 by 200, and FitKeys scales by the smaller of the area's width
  // over 400 and height over 200.
  EXPECT_EQ(KeysBounds(places), (ViewRect{100, 50, 500, 250}));
  struct Case {
    ViewRect area;
    double scale;
    ViewRect firstKey;
  };
  // For the narrow case, min(200/400, 200/200) = 0.5 makes the keys 200 by 100, centred at top 20
  // + (200−100)/2 = 70, so the first key maps to {10,70,110,120}; in the wide case, min(4, 1) = 1
  // and the left edge is (1600−400)/2 = 600.
  const Case cases[] = {
      {{0, 0, 400, 200}, 1.0, {0, 0, 200, 100}},       // exactly the keys' size
      {{10, 20, 210, 220}, 0.5, {10, 70, 110, 120}},   // narrow: width decides, centred vertically
      {{0, 0, 1600, 200}, 1.0, {600, 0, 800, 100}},    // wide: height decides, centred horizontally
      {{0, 0, 0, 100}, 0.0, {0, 0, 0, 0}},             // no room: nothing drawn
  };
  for (const Case& c : cases) {
    const ViewTransform t = FitKeys(places, c.area);
    EXPECT_DOUBLE_EQ(t.scale, c.scale);
    EXPECT_EQ(t.Map(places[0].rect), c.firstKey);
  }
  // With no keys the scale is 0, as for an area of no width.
  EXPECT_EQ(FitKeys({}, {0, 0, 100, 100}).scale, 0.0);
}

TEST(LightsViewTest, TheWindowKeepsTheCaptionAboveTheKeysAndFitsTheKeysAtItsSize) {
  std::vector<KeyPlace> places{{0, 0, {100, 50, 500, 250}, {}}};
  // At scale 0.5 the 400 by 200 keys need a keys area of 200 by 100, and LayoutWindow places the
  // caption above that area.
  const ViewSize size = ClientSizeFor(places, 0.5);
  const LightsLayout layout = LayoutWindow(size.width, size.height);
  EXPECT_LE(layout.title.bottom, layout.details.top);
  EXPECT_LE(layout.details.bottom, layout.keys.top);
  EXPECT_EQ(layout.keys.Width(), 200);
  EXPECT_EQ(layout.keys.Height(), 100);
  EXPECT_DOUBLE_EQ(FitKeys(places, layout.keys).scale, 0.5);
  EXPECT_FALSE(LayoutWindow(0, 0).keys.Height() < 0) << "a window shrunk to nothing has no negative area";
}

TEST(LightsViewTest, TheWindowOpensBesideTheSuiteWithTheLargestKeysThatFit) {
  // Keys of 1000 by 300 page pixels; the frame adds 10 by 30. At scale 0.75
  // the window is 792 by 351.
  const std::vector<KeyPlace> places{{0, 0, {0, 0, 1000, 300}, {}}};
  // The last two arguments to OpenBeside are the frame size and 0.75, the scale of a full-size
  // window; the window opens at the suite's left edge unless the screen pulls it back.
  const ViewRect screen{0, 0, 1920, 1040};
  struct Case {
    const char* what;
    ViewRect suite;
    ViewOpening expected;
  };
  // 1920−792 = 1128 pulls a 792-wide window back onto the screen; 1040−799 = 241 px of room below
  // gives scale 0.383; above and below both offer 346 px, and below wins at 0.733; with no room
  // the full-size window sits at 1128, 689, which is 1920−792 and 1040−351.
  const Case cases[] = {
      {"below, left edges aligned", {100, 50, 1600, 400}, {{100, 400, 892, 751}, 0.75}},
      {"below, pulled back into the screen", {1500, 50, 1900, 400}, {{1128, 400, 1920, 751}, 0.75}},
      {"below, smaller keys where the room is low", {0, 0, 1920, 799}, {{0, 799, 425, 1040}, 0.383}},
      {"right when it has the most room", {0, 100, 800, 1040}, {{800, 100, 1592, 451}, 0.75}},
      {"above when it has the most room", {0, 600, 1920, 1040}, {{0, 249, 792, 600}, 0.75}},
      {"below before above when both have the same room", {0, 346, 1920, 694}, {{0, 694, 775, 1040}, 0.733}},
      {"no room anywhere: full size in the lower right corner", {0, 0, 1920, 1040}, {{1128, 689, 1920, 1040}, 0.75}},
  };
  for (const Case& c : cases) {
    const ViewOpening opening = OpenBeside(places, c.suite, screen, {10, 30}, 0.75, 0.3);
    EXPECT_EQ(opening.window, c.expected.window) << c.what;
    EXPECT_DOUBLE_EQ(opening.scale, c.expected.scale) << c.what;
  }
}

}  // namespace
}  // namespace korvex::hid
