// The lighting panel's editing rules: which controls each effect has, what
// the sliders, presets, palette, edits and key clicks write, and what Cancel
// puts back.

#include "settings/core/lighting_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Colours are packed with red in the low byte and blue in the high byte. For example, RED is
// 0x0000FF, and the typed parts red 1, green 2, blue 3 become 0x030201.
constexpr uint32_t RED = 0x0000FF, GREEN = 0x00FF00, BLUE = 0xFF0000, WHITE = 0xFFFFFF;
// Three distinct starting values for the effect, single-key and all-key colour fields, so a test
// can tell which field a write reached and that the other two kept theirs.
constexpr uint32_t SINGLE = 0x112233, ALL = 0x445566, EFFECT = 0x778899;

// Single stores 0 in bKeyColorType and AllKeys stores 1. The mode test further down confirms that
// SetAllKeyMode(true) writes 1.
enum class Mode { Single, AllKeys };

// Owns one heap profile, a byte copy of it taken before the editor opens, and the editor under
// test. Each case calls Start again, which rebuilds the profile and reopens the editor.
class LightingEditorTest : public ::testing::Test {
 protected:
  LightingEditorTest() {
    // Zeroes every field of the profile, including those Start never writes. Whole-record memcmp
    // comparisons then depend only on what Start and the editor write.
    std::memset(profile_.get(), 0, sizeof(tagPROFILE_DATA));
    // Effect 3 has no presets, palette, colour edits or key clicks, so every editing call on a
    // default session changes nothing unless a test picks another effect.
    Start(3);
  }

  // The profile at effect `effect` with distinct colours everywhere, and a
  // session open on it.
  void Start(int effect, Mode mode = Mode::Single) {
    tagLIGHT_SETTING& l = profile_->lighting;
    // Clearing the lighting record first means no field left over from an earlier case, such as
    // byLightRGBNUM, carries into the next one.
    l = {};
    l.byLightEffect = static_cast<uint8_t>(effect);
    l.byLightBright = 2;
    l.byLightSpeed = 2;
    l.byLightColorType = 2;
    l.byLightColor = EFFECT;
    l.bKeyColorType = mode == Mode::AllKeys ? 1 : 0;
    l.bySingleKeyColor = SINGLE;
    l.byAllKeyColor = ALL;
    for (int s = 0; s < KEY_COLOR_SET_COUNT; ++s) {
      // Every third key (index divisible by 3) starts black. The others hold the set number plus
      // one in the third byte and the key index in the low byte: set 0 key 1 is 0x010001, set 2
      // key 4 is 0x030004. Key 0 therefore starts black, and key 1 starts with a colour that is
      // neither black nor any mode colour.
      for (int k = 0; k < KEY_COUNT; ++k) profile_->colorSets[s].colors[k] = k % 3 == 0 ? 0 : 0x010000u * (s + 1) + k;
    }
    // The snapshot is taken before Open, so any later difference is something the editor wrote.
    before_ = *profile_;
    // The editor keeps working on profile_ through this pointer. The tests below write the record
    // directly and expect the editor to see the change.
    ASSERT_TRUE(editor_.Open(profile_.get()));
  }

  const tagLIGHT_SETTING& Lighting() const { return profile_->lighting; }
  // Both helpers compare raw bytes against the snapshot, so a change to any field counts, not only
  // to the colour fields.
  bool LightingUnchanged() const { return std::memcmp(&Lighting(), &before_.lighting, sizeof(tagLIGHT_SETTING)) == 0; }
  bool SetUnchanged(int set) const {
    return std::memcmp(&profile_->colorSets[set], &before_.colorSets[set], sizeof(tagKEY_COLOR_SET)) == 0;
  }

  // editor_ is declared after profile_ and is destroyed first, so the pointer it holds stays valid
  // for its whole life.
  std::unique_ptr<tagPROFILE_DATA> profile_ = std::make_unique<tagPROFILE_DATA>();
  tagPROFILE_DATA before_;
  CLightingEditor editor_;
};

TEST_F(LightingEditorTest, ControlsOfEachEffect) {
  using S = LightSwatch;
  const struct {
    int effect;
    Mode mode;
    LightingControls shown;
  } cases[] = {
      // presets, speed slider, speed label "COLOR", picker, swatch, assign pair, keys
      {0, Mode::Single, {false, true, false, false, S::None, false, false}},
      {1, Mode::Single, {true, true, false, false, S::None, false, false}},
      {3, Mode::Single, {false, true, false, false, S::None, false, false}},
      {7, Mode::Single, {true, true, false, false, S::None, false, false}},
      {15, Mode::Single, {true, true, false, false, S::None, false, false}},
      // The one-colour effect has presets and the colour picker with its swatch.
      {16, Mode::Single, {true, true, false, true, S::EffectColour, false, false}},
      {16, Mode::AllKeys, {true, true, false, true, S::EffectColour, false, false}},
      {17, Mode::Single, {true, true, false, false, S::None, false, false}},
      {18, Mode::Single, {false, true, false, false, S::None, false, false}},
      {19, Mode::Single, {false, false, true, true, S::SingleKey, true, true}},
      {19, Mode::AllKeys, {false, false, true, true, S::AllKey, false, true}},
      // 20 is a valid stored effect the list does not offer.
      {20, Mode::Single, {false, true, false, false, S::None, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "effect " << c.effect << (c.mode == Mode::AllKeys ? " all keys" : ""));
    Start(c.effect, c.mode);
    // Controls compares field by field, in the order given in the comment above the cases.
    EXPECT_EQ(editor_.Controls(), c.shown);
  }
  // Effects with colour presets include 16 and 17 as well as the effects listed in the control
  // cases. Only 19 is per-key, and everything else, 20 included, falls in the other group.
  const std::vector<int> presetEffects = {1, 2, 7, 10, 11, 12, 13, 14, 15, 16, 17};
  for (int e = 0; e <= 20; ++e) {
    const bool preset = std::find(presetEffects.begin(), presetEffects.end(), e) != presetEffects.end();
    EXPECT_EQ(LightEffectGroupOf(e), preset ? LightEffectGroup::ColourPreset
                                     : e == 19 ? LightEffectGroup::PerKey
                                               : LightEffectGroup::Other)
        << "effect " << e;
  }
}

TEST(LightEffects, NameKeys) {
  const std::vector<std::pair<int, std::u16string>> cases = {
      {0, u"LIGHT_EFFECT_1"}, {9, u"LIGHT_EFFECT_10"}, {19, u"LIGHT_EFFECT_20"}, {20, u""}, {-1, u""}};
  // Name keys count from one: effect 0 maps to LIGHT_EFFECT_1 and 19 to LIGHT_EFFECT_20. Effect 20
  // and negative effects get an empty key.
  for (const auto& [effect, key] : cases) EXPECT_EQ(LightEffectNameKey(effect), key) << effect;
}

TEST_F(LightingEditorTest, ChoosingAnEffect) {
  const struct {
    int effect;
    bool taken;
  } cases[] = {{0, true}, {16, true}, {19, true}, {20, false}, {-1, false}, {255, false}};
  for (const auto& c : cases) {
    Start(3);
    // SelectEffect takes 0 to 19 only. Effect 20 is refused here even though a stored 20 is shown,
    // and a refused choice leaves effect 3 in place.
    EXPECT_EQ(editor_.SelectEffect(c.effect), c.taken) << c.effect;
    EXPECT_EQ(Lighting().byLightEffect, c.taken ? c.effect : 3) << c.effect;
  }
  // Choosing the per-key effect in all-key mode leaves the all-key colour
  // alone, and the swatch shows it.
  Start(3, Mode::AllKeys);
  // Entering the per-key effect writes neither mode colour; only the record's mode decides which
  // one the swatch shows.
  editor_.SelectEffect(EFFECT_PER_KEY);
  EXPECT_EQ(Lighting().byAllKeyColor, ALL);
  EXPECT_EQ(Lighting().bySingleKeyColor, SINGLE);
  EXPECT_EQ(editor_.ShownColour(), ALL);
}

TEST_F(LightingEditorTest, SlidersAndPresets) {
  const struct {
    const char* what;
    int slider, position;
    std::optional<int> shown;
    int bright, speed, colorType;
  } cases[] = {
      {"brightness", SLIDER_BRIGHT_ID, 4, 4, 4, 2, 2},
      {"brightness off", SLIDER_BRIGHT_ID, 0, 0, 0, 2, 2},
      {"brightness above the range", SLIDER_BRIGHT_ID, 9, 4, 4, 2, 2},
      {"brightness below the range", SLIDER_BRIGHT_ID, -3, 0, 0, 2, 2},
      {"speed", SLIDER_SPEED_ID, 1, 1, 2, 1, 2},
      {"speed above the range", SLIDER_SPEED_ID, 5, 4, 2, 4, 2},
      {"colour preset slider", SLIDER_COLOR_ID, 7, 7, 2, 2, 7},
      {"colour preset slider above the range", SLIDER_COLOR_ID, 8, 7, 2, 2, 7},
      {"another slider", 10004, 1, std::nullopt, 2, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(3);
    // Out-of-range positions are clamped, and the clamped value is returned for display.
    // Brightness 9 stores and shows 4, -3 stores 0, and speed 5 stores 4. An unknown slider id
    // returns nullopt and writes nothing.
    EXPECT_EQ(editor_.SliderMoved(c.slider, c.position), c.shown);
    EXPECT_EQ(Lighting().byLightBright, c.bright);
    EXPECT_EQ(Lighting().byLightSpeed, c.speed);
    EXPECT_EQ(Lighting().byLightColorType, c.colorType);
  }
  Start(1);
  // ChoosePreset accepts 0 to 7. For 8 and -1 it returns false and leaves the last accepted value,
  // 0, in place.
  EXPECT_TRUE(editor_.ChoosePreset(7));
  EXPECT_EQ(Lighting().byLightColorType, 7);
  EXPECT_TRUE(editor_.ChoosePreset(0));
  EXPECT_EQ(Lighting().byLightColorType, 0);
  EXPECT_FALSE(editor_.ChoosePreset(8));
  EXPECT_FALSE(editor_.ChoosePreset(-1));
  EXPECT_EQ(Lighting().byLightColorType, 0);
}

// Which colour field a pick or a typed colour ends up in.
enum class Field { None, Effect, Single, All };

// Field::None reads as 0. It is only looked up when a case expects no write.
uint32_t FieldOf(const tagLIGHT_SETTING& l, Field f) {
  switch (f) {
    case Field::Effect: return l.byLightColor;
    case Field::Single: return l.bySingleKeyColor;
    case Field::All: return l.byAllKeyColor;
    default: return 0;
  }
}

// The palette covers x 25 to 256 and y 401 to 432, edges included. Black and white are accepted
// colours, while 0xFFFFFFFF marks a failed read and is refused. Only effect 16 and the per-key
// effect take picks.
TEST_F(LightingEditorTest, PalettePick) {
  const struct {
    const char* what;
    int effect;
    Mode mode;
    int x, y;
    uint32_t pixel;
    Field field;
  } cases[] = {
      {"effect 16 stores the effect colour", 16, Mode::Single, 100, 420, GREEN, Field::Effect},
      {"pure red is a colour", 16, Mode::Single, 100, 420, RED, Field::Effect},
      {"dark red (93,1,0) is a colour", 16, Mode::Single, 100, 420, 0x00015D, Field::Effect},
      {"black is a colour", 16, Mode::Single, 100, 420, 0, Field::Effect},
      {"single-key mode", 19, Mode::Single, 100, 420, BLUE, Field::Single},
      {"all-key mode", 19, Mode::AllKeys, 100, 420, BLUE, Field::All},
      {"the palette's top left corner", 16, Mode::Single, 25, 401, WHITE, Field::Effect},
      {"the palette's last pixel", 16, Mode::Single, 256, 432, WHITE, Field::Effect},
      {"left of the palette", 16, Mode::Single, 24, 420, GREEN, Field::None},
      {"right of the palette", 16, Mode::Single, 257, 420, GREEN, Field::None},
      {"above the palette", 16, Mode::Single, 100, 400, GREEN, Field::None},
      {"below the palette", 16, Mode::Single, 100, 433, GREEN, Field::None},
      {"a failed pixel read", 16, Mode::Single, 100, 420, 0xFFFFFFFF, Field::None},
      {"an effect without the palette", 3, Mode::Single, 100, 420, GREEN, Field::None},
      {"a preset effect without the palette", 1, Mode::Single, 100, 420, GREEN, Field::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.effect, c.mode);
    EXPECT_EQ(editor_.PickPalette(c.x, c.y, c.pixel), c.field != Field::None);
    // The expected record is the snapshot with only the target field replaced. The memcmp over the
    // whole record then also catches stray writes to any other field.
    tagLIGHT_SETTING expected = before_.lighting;
    if (c.field == Field::Effect) expected.byLightColor = c.pixel;
    if (c.field == Field::Single) expected.bySingleKeyColor = c.pixel;
    if (c.field == Field::All) expected.byAllKeyColor = c.pixel;
    EXPECT_EQ(std::memcmp(&Lighting(), &expected, sizeof expected), 0);
    if (c.field != Field::None) {
      EXPECT_EQ(editor_.ShownColour(), c.pixel);
      EXPECT_EQ(editor_.KeyColour(), c.pixel);
    }
    // A pick never paints keys, in all-key mode either.
    EXPECT_TRUE(SetUnchanged(0));
  }
}

TEST_F(LightingEditorTest, TypedColour) {
  const struct {
    const char* what;
    int effect;
    Mode mode;
    std::array<std::u16string_view, 3> texts;
    Field field;
    uint32_t colour;
  } cases[] = {
      {"effect 16", 16, Mode::Single, {u"1", u"2", u"3"}, Field::Effect, 0x030201},
      {"above 255 is 255", 16, Mode::Single, {u"300", u"0", u"0"}, Field::Effect, RED},
      {"negative is 0", 16, Mode::Single, {u"-5", u"255", u"-0"}, Field::Effect, GREEN},
      {"an empty edit keeps its part of the colour", 16, Mode::Single, {u"", u"0", u""}, Field::Effect,
       EFFECT & 0xFF00FF},
      {"all edits empty", 16, Mode::Single, {u"", u"", u""}, Field::Effect, EFFECT},
      {"single-key mode", 19, Mode::Single, {u"0", u"0", u"255"}, Field::Single, BLUE},
      {"single-key mode keeps the empty edit's part", 19, Mode::Single, {u"", u"0", u"0"}, Field::Single,
       SINGLE & 0xFF},
      {"all-key mode", 19, Mode::AllKeys, {u"0", u"255", u"0"}, Field::All, GREEN},
      {"all-key mode, black", 19, Mode::AllKeys, {u"0", u"0", u"0"}, Field::All, 0},
      {"an effect without the edits", 3, Mode::Single, {u"1", u"2", u"3"}, Field::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.effect, c.mode);
    // The edits are red, green and blue text. Values above 255 clamp to 255 and negatives to 0. An
    // empty edit keeps that channel of the old colour: EFFECT 0x778899 with {"", "0", ""} keeps
    // red 0x99 and blue 0x77, giving 0x770099.
    EXPECT_EQ(editor_.ApplyEdits(c.texts), c.field != Field::None);
    if (c.field == Field::None) {
      EXPECT_TRUE(LightingUnchanged());
    } else {
      EXPECT_EQ(FieldOf(Lighting(), c.field), c.colour);
      EXPECT_EQ(editor_.ShownColour(), c.colour);
    }
    for (Field other : {Field::Effect, Field::Single, Field::All}) {
      if (other != c.field) {
        EXPECT_EQ(FieldOf(Lighting(), other), FieldOf(before_.lighting, other));
      }
    }
    // Only all-key mode gives every key the typed colour.
    const bool fills = c.field == Field::All;
    // A typed colour in all-key mode repaints every key of set 0. Every other case must leave each
    // key as Start set it.
    for (int k = 0; k < KEY_COUNT; ++k) {
      ASSERT_EQ(profile_->colorSets[0].colors[k], fills ? c.colour : before_.colorSets[0].colors[k]) << "key " << k;
    }
  }
}

// One click on a key in the per-key effect.
struct Click {
  int key;
  // nullopt means the click was refused and nothing was painted; otherwise the key's new colour.
  std::optional<uint32_t> result;
};

TEST_F(LightingEditorTest, KeyClicks) {
  // Key 1 from Start (0x010001). The assert below guarantees it is nonzero, so the replace case
  // starts from a key that is neither black nor the key colour.
  const uint32_t other = before_.colorSets[0].colors[1];
  const struct {
    const char* what;
    Mode mode;
    uint32_t keyColour;
    std::vector<Click> clicks;
  } cases[] = {
      {"twice with the same colour: on, then off", Mode::Single, RED, {{0, RED}, {0, 0}}},
      {"another colour is replaced", Mode::Single, RED, {{1, RED}, {1, 0}}},
      {"a black key colour clears", Mode::Single, 0, {{1, 0}, {1, 0}, {0, 0}}},
      {"all-key mode paints the all-key colour", Mode::AllKeys, GREEN, {{0, GREEN}, {1, GREEN}, {1, 0}}},
      {"the last key", Mode::Single, RED, {{110, RED}}},
      {"no such key", Mode::Single, RED, {{111, std::nullopt}, {-1, std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(EFFECT_PER_KEY, c.mode);
    (c.mode == Mode::AllKeys ? profile_->lighting.byAllKeyColor : profile_->lighting.bySingleKeyColor) = c.keyColour;
    // The mode colour was written after Open, so this confirms KeyColour reads the live record
    // rather than a copy made at Open.
    ASSERT_EQ(editor_.KeyColour(), c.keyColour);
    ASSERT_NE(other, 0u);
    for (const Click& click : c.clicks) {
      // A click toggles: a key already holding the key colour goes to 0, and any other key takes
      // the key colour. With a black key colour every click yields 0, and keys outside 0 to 110
      // are refused.
      EXPECT_EQ(editor_.ClickKey(click.key), click.result) << "key " << click.key;
      if (click.result) {
        EXPECT_EQ(profile_->colorSets[0].colors[click.key], *click.result);
      }
    }
  }
}

TEST_F(LightingEditorTest, KeyColoursLiveInTheStoredSetOnly) {
  // Whatever set number the record holds, set 0 (stored and sent) is edited.
  for (int setNumber : {0, 2, 5}) {
    SCOPED_TRACE(setNumber);
    Start(EFFECT_PER_KEY);
    profile_->lighting.byLightRGBNUM = static_cast<uint8_t>(setNumber);
    // The snapshot gets the same set number, so LightingUnchanged still holds if the editor leaves
    // the record alone.
    before_.lighting.byLightRGBNUM = static_cast<uint8_t>(setNumber);
    // Key 0 starts black, so the first click paints the single-key colour into set 0 whatever
    // byLightRGBNUM says.
    EXPECT_EQ(editor_.ClickKey(0), SINGLE);
    EXPECT_EQ(editor_.KeyColourOf(0), SINGLE);
    EXPECT_EQ(profile_->colorSets[0].colors[0], SINGLE);
    for (int s = 1; s < KEY_COLOR_SET_COUNT; ++s) EXPECT_TRUE(SetUnchanged(s)) << "set " << s;
    EXPECT_TRUE(LightingUnchanged());
  }
  // Outside the per-key effect keys take no clicks.
  Start(16);
  // Effect 16 has no key clicks, so the click is refused and set 0 stays as it was.
  EXPECT_EQ(editor_.ClickKey(0), std::nullopt);
  EXPECT_TRUE(SetUnchanged(0));
}

TEST_F(LightingEditorTest, DragAcrossKeys) {
  Start(EFFECT_PER_KEY);
  // The left button paints every key passed, whatever it had; the right
  // button clears.
  for (int key : {0, 1, 2}) EXPECT_EQ(editor_.DragOverKey(key, false), SINGLE);
  EXPECT_EQ(editor_.DragOverKey(2, false), SINGLE);  // passing twice keeps the colour
  EXPECT_EQ(editor_.DragOverKey(1, true), 0u);
  EXPECT_EQ(profile_->colorSets[0].colors[0], SINGLE);
  EXPECT_EQ(profile_->colorSets[0].colors[1], 0u);
  EXPECT_EQ(profile_->colorSets[0].colors[2], SINGLE);
  // All-key mode colours all keys from the edits, not by dragging.
  Start(EFFECT_PER_KEY, Mode::AllKeys);
  // In all-key mode the drag is refused and set 0 keeps every colour.
  EXPECT_EQ(editor_.DragOverKey(0, false), std::nullopt);
  EXPECT_TRUE(SetUnchanged(0));
}

TEST_F(LightingEditorTest, TheSwatchShowsWhatAClickPaints) {
  const struct {
    int effect;
    Mode mode;
    uint32_t shown;
  } cases[] = {{19, Mode::Single, SINGLE}, {19, Mode::AllKeys, ALL}, {16, Mode::Single, EFFECT}};
  for (const auto& c : cases) {
    Start(c.effect, c.mode);
    EXPECT_EQ(editor_.ShownColour(), c.shown) << c.effect;
    if (c.effect == EFFECT_PER_KEY) {
      // The click returns exactly the colour the swatch shows, since key 0 starts black.
      EXPECT_EQ(editor_.ClickKey(0), c.shown);
    }
  }
  // Switching the mode switches the colour shown and painted.
  Start(EFFECT_PER_KEY);
  // SetAllKeyMode writes bKeyColorType into the record, and the swatch kind and the colour painted
  // follow it at once.
  editor_.SetAllKeyMode(true);
  EXPECT_EQ(Lighting().bKeyColorType, 1);
  EXPECT_EQ(editor_.ShownColour(), ALL);
  EXPECT_EQ(editor_.Controls().swatch, LightSwatch::AllKey);
  editor_.SetAllKeyMode(false);
  EXPECT_EQ(editor_.ShownColour(), SINGLE);
}

TEST_F(LightingEditorTest, CancelRestoresWhatThePanelOpenedWith) {
  const auto editEverything = [&] {
    editor_.SelectEffect(EFFECT_PER_KEY);
    editor_.SliderMoved(SLIDER_BRIGHT_ID, 4);
    editor_.SliderMoved(SLIDER_SPEED_ID, 0);
    editor_.ChoosePreset(6);
    editor_.SetAllKeyMode(true);
    editor_.ApplyEdits({u"9", u"8", u"7"});
    // Key 0 starts black, so this click changes set 0, which the assert below relies on.
    editor_.ClickKey(0);
  };
  Start(3);
  editEverything();
  ASSERT_FALSE(LightingUnchanged());
  ASSERT_FALSE(SetUnchanged(0));
  // Cancel restores both the lighting record and set 0 to the state the panel opened with, then
  // closes the editor.
  editor_.Cancel();
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_TRUE(LightingUnchanged());
  EXPECT_TRUE(SetUnchanged(0));

  // After an apply the applied state is what Cancel goes back to.
  Start(3);
  editEverything();
  // TakeSnapshot moves the point Cancel returns to, so the brightness change and key click after
  // it are the only edits undone.
  editor_.TakeSnapshot();
  const tagPROFILE_DATA applied = *profile_;
  editor_.SliderMoved(SLIDER_BRIGHT_ID, 1);
  editor_.ClickKey(5);
  editor_.Cancel();
  EXPECT_EQ(std::memcmp(profile_.get(), &applied, sizeof applied), 0);

  // The keyboard changes the effect while the panel has unapplied edits:
  // Cancel undoes the panel's edits and keeps the keyboard's change.
  Start(3);
  const tagLIGHT_SETTING opened = Lighting();
  // Opened brightness is 2, so this writes 4, a change that can be seen.
  editor_.SliderMoved(SLIDER_BRIGHT_ID, opened.byLightBright == 4 ? 1 : 4);
  editor_.ClickKey(5);
  profile_->lighting.byLightEffect = 7;  // the page writes the keyboard's change
  tagLIGHT_SETTING baseline = opened;
  baseline.byLightEffect = 7;
  // FollowKeyboard replaces the lighting baseline Cancel restores. Pending edits stay in the
  // record until Cancel drops them, while set 0 is still restored from the opening state.
  editor_.FollowKeyboard(baseline);
  EXPECT_NE(Lighting().byLightBright, opened.byLightBright);  // the edit stays until Cancel
  editor_.Cancel();
  EXPECT_EQ(std::memcmp(&Lighting(), &baseline, sizeof baseline), 0);
  EXPECT_TRUE(SetUnchanged(0));

  // Closing keeps the edits; a closed editor changes nothing.
  Start(3);
  editor_.SliderMoved(SLIDER_BRIGHT_ID, 4);
  // Close ends the session without restoring. The Cancel that follows does nothing, and a closed
  // editor refuses every edit.
  editor_.Close();
  editor_.Cancel();
  EXPECT_EQ(Lighting().byLightBright, 4);
  EXPECT_FALSE(editor_.SelectEffect(1));
  EXPECT_EQ(editor_.SliderMoved(SLIDER_BRIGHT_ID, 0), std::nullopt);
  // Open refuses a null profile.
  EXPECT_FALSE(editor_.Open(nullptr));
}

TEST_F(LightingEditorTest, AssignDeletePairStartsOnAssign) {
  Start(EFFECT_PER_KEY);
  EXPECT_TRUE(editor_.AssignSelected());
  editor_.SelectAssign(false);
  EXPECT_FALSE(editor_.AssignSelected());
  // Reopening resets the assign/delete pair to assign, whatever was chosen before.
  Start(EFFECT_PER_KEY);
  EXPECT_TRUE(editor_.AssignSelected());
}

TEST(LightingKeys, WhatAKeyDoesInThePanel) {
  using A = LightingKeyAction;
  const struct {
    bool down;
    uint32_t key;
    bool inEdit;
    LightingKeyAction action;
  } cases[] = {
      {true, 27, false, A::Swallow},   {true, 13, false, A::Swallow},       {true, 27, true, A::Swallow},
      {true, 13, true, A::Swallow},    {true, '5', true, A::PassOn},        {false, 13, true, A::ApplyEditsNow},
      {false, '5', true, A::RestartEditTimer}, {false, 8, true, A::RestartEditTimer},
      // Keys released outside the colour edits take no colour.
      {false, 13, false, A::PassOn},  {false, '5', false, A::PassOn},
  };
  for (const auto& c : cases) {
    // Key-down 27 and 13 are swallowed in or out of an edit, and other key-downs in an edit pass
    // on. In an edit, key-up 13 applies the colour at once and any other key-up, 8 included,
    // restarts the edit timer. Outside the edits every key-up passes on.
    EXPECT_EQ(LightingKeyActionFor(c.down, c.key, c.inEdit), c.action)
        << (c.down ? "down " : "up ") << c.key << (c.inEdit ? " in an edit" : "");
  }
}

}  // namespace
