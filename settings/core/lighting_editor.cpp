/*
 * Applies the lighting panel's rules to the open profile's lighting record and key colour set 0,
 * writing each change in place. Open stores the profile pointer and snapshots both; Cancel copies
 * the snapshot back before closing, while Close only drops the pointer. Every public method that
 * touches the profile checks IsOpen first, directly or through Controls, PerKey or AllKeyMode, so
 * calls made while closed return defaults or change nothing.
 */
#include "settings/core/lighting_editor.h"

#include <algorithm>

#include "controls/core/colour_edit_text.h"
#include "store/number_text.h"

namespace {

constexpr uint32_t VK_ENTER = 13, VK_ESC = 27;
constexpr uint32_t COLOUR_MASK = 0xFFFFFF;

// Byte 0 is red, 1 green and 2 blue in a 0x00BBGGRR colour: Component(0x00336699, 0) is 0x99.
uint32_t Component(uint32_t colour, int index) { return (colour >> (8 * index)) & 0xFF; }

}  // namespace

LightEffectGroup LightEffectGroupOf(int effect) {
  switch (effect) {
    case 1: case 2: case 7: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17:
      return LightEffectGroup::ColourPreset;
    case EFFECT_PER_KEY:
      return LightEffectGroup::PerKey;
    default:
      return LightEffectGroup::Other;
  }
}

std::u16string LightEffectNameKey(int effect) {
  if (effect < 0 || effect >= LIGHT_EFFECT_COUNT) return {};
  // Names count from 1: effect 4 gives LIGHT_EFFECT_5.
  return u"LIGHT_EFFECT_" + FormatDecimal(effect + 1);
}

LightingKeyAction LightingKeyActionFor(bool keyDown, uint32_t virtualKey, bool inColourEdit) {
  // Enter and Escape going down are swallowed anywhere, so neither closes the panel; whether a
  // typed colour is taken is decided on the key's release.
  if (keyDown) return virtualKey == VK_ENTER || virtualKey == VK_ESC ? LightingKeyAction::Swallow : LightingKeyAction::PassOn;
  // Only typing in the colour edits takes a colour: Enter elsewhere (which in
  // all-key mode would repaint every key) and other windows' keys do nothing.
  if (!inColourEdit) return LightingKeyAction::PassOn;
  return virtualKey == VK_ENTER ? LightingKeyAction::ApplyEditsNow : LightingKeyAction::RestartEditTimer;
}

bool CLightingEditor::Open(tagPROFILE_DATA* profile) {
  profile_ = profile;
  assignSelected_ = true;
  // A null profile leaves the editor closed and the earlier snapshot untouched.
  if (profile_ != nullptr) TakeSnapshot();
  return IsOpen();
}

void CLightingEditor::TakeSnapshot() {
  if (!IsOpen()) return;
  snapshotLighting_ = Lighting();
  std::copy_n(KeySet(), KEY_COUNT, snapshotKeys_.begin());
}

void CLightingEditor::FollowKeyboard(const tagLIGHT_SETTING& baseline) {
  if (IsOpen()) snapshotLighting_ = baseline;
}

void CLightingEditor::Cancel() {
  if (!IsOpen()) return;
  // The record is restored before the key colours and the session then closes, so a second Cancel
  // without a new Open does nothing.
  Lighting() = snapshotLighting_;
  std::copy(snapshotKeys_.begin(), snapshotKeys_.end(), KeySet());
  Close();
}

void CLightingEditor::Close() { profile_ = nullptr; }

int CLightingEditor::Effect() const { return IsOpen() ? Lighting().byLightEffect : 0; }

bool CLightingEditor::PerKey() const { return IsOpen() && Lighting().byLightEffect == EFFECT_PER_KEY; }

bool CLightingEditor::AllKeyMode() const { return IsOpen() && Lighting().bKeyColorType != 0; }

void CLightingEditor::SetAllKeyMode(bool allKeys) {
  if (IsOpen()) Lighting().bKeyColorType = allKeys ? 1 : 0;
}

LightingControls CLightingEditor::Controls() const {
  LightingControls c;
  if (!IsOpen()) return c;
  const int effect = Effect();
  // In the per-key effect the speed slider gives way to the colour label and the swatch follows
  // the all-key flag; effect 16 shows the effect colour, and any other effect leaves the swatch at
  // None and the picker hidden.
  const bool perKey = effect == EFFECT_PER_KEY;
  c.presets = LightEffectGroupOf(effect) == LightEffectGroup::ColourPreset;
  c.speedSlider = !perKey;
  c.speedLabelIsColour = perKey;
  c.colourPicker = perKey || effect == EFFECT_ONE_COLOUR;
  if (perKey) c.swatch = AllKeyMode() ? LightSwatch::AllKey : LightSwatch::SingleKey;
  else if (effect == EFFECT_ONE_COLOUR) c.swatch = LightSwatch::EffectColour;
  c.assignPair = perKey && !AllKeyMode();
  c.keys = perKey;
  return c;
}

bool CLightingEditor::SelectEffect(int effect) {
  if (!IsOpen() || effect < 0 || effect >= LIGHT_EFFECT_COUNT) return false;
  Lighting().byLightEffect = static_cast<uint8_t>(effect);
  return true;
}

std::optional<int> CLightingEditor::SliderMoved(int sliderId, int position) {
  if (!IsOpen()) return std::nullopt;
  switch (sliderId) {
    case SLIDER_BRIGHT_ID:
      // Out-of-range positions are clamped and the clamped value is returned so the slider can be
      // moved back: 7 on the brightness slider stores and returns 4.
      position = std::clamp(position, 0, LIGHT_LEVEL_MAX);
      Lighting().byLightBright = static_cast<uint8_t>(position);
      return position;
    case SLIDER_SPEED_ID:
      position = std::clamp(position, 0, LIGHT_LEVEL_MAX);
      Lighting().byLightSpeed = static_cast<uint8_t>(position);
      return position;
    case SLIDER_COLOR_ID:
      position = std::clamp(position, 0, LIGHT_PRESET_COUNT - 1);
      Lighting().byLightColorType = static_cast<uint8_t>(position);
      return position;
    default:
      return std::nullopt;
  }
}

bool CLightingEditor::ChoosePreset(int preset) {
  if (!IsOpen() || preset < 0 || preset >= LIGHT_PRESET_COUNT) return false;
  Lighting().byLightColorType = static_cast<uint8_t>(preset);
  return true;
}

uint32_t CLightingEditor::ShownColour() const {
  if (!IsOpen()) return 0;
  const tagLIGHT_SETTING& l = Lighting();
  // The mask drops any byte above the low 24 bits, so the swatch and the edits see only the
  // colour.
  if (!PerKey()) return l.byLightColor & COLOUR_MASK;
  return (AllKeyMode() ? l.byAllKeyColor : l.bySingleKeyColor) & COLOUR_MASK;
}

void CLightingEditor::SetShownColour(uint32_t colour) {
  tagLIGHT_SETTING& l = Lighting();
  // Writes the same field ShownColour reads in the current mode, so the swatch shows the new
  // colour right away.
  if (!PerKey()) l.byLightColor = colour;
  else if (AllKeyMode()) l.byAllKeyColor = colour;
  else l.bySingleKeyColor = colour;
}

bool CLightingEditor::PickPalette(int x, int y, uint32_t pixel) {
  if (!Controls().colourPicker || !LIGHT_PALETTE_RECT.Contains(x, y) || pixel > COLOUR_MASK) return false;
  SetShownColour(pixel);
  return true;
}

bool CLightingEditor::ApplyEdits(const std::array<std::u16string_view, 3>& texts) {
  if (!Controls().colourPicker) return false;
  const uint32_t shown = ShownColour();
  uint32_t colour = 0;
  for (int i = 0; i < 3; ++i) {
    const std::optional<int> typed = korvex::controls::ColourComponentFromText(texts[i]);
    // Each edit fills its own byte, and an edit that yields no number keeps that byte of the shown
    // colour: texts "255", "", "0" over 0x00112233 give 0x000022FF.
    colour |= (typed ? static_cast<uint32_t>(*typed) : Component(shown, i)) << (8 * i);
  }
  SetShownColour(colour);
  // In all-key mode the whole key set takes the new colour at once.
  if (PerKey() && AllKeyMode()) std::fill_n(KeySet(), KEY_COUNT, colour);
  return true;
}

uint32_t CLightingEditor::KeyColourOf(int key) const {
  if (!IsOpen() || key < 0 || key >= KEY_COUNT) return 0;
  return KeySet()[key];
}

std::optional<uint32_t> CLightingEditor::SetKey(int key, uint32_t colour) {
  if (!PerKey() || key < 0 || key >= KEY_COUNT) return std::nullopt;
  KeySet()[key] = colour;
  return colour;
}

std::optional<uint32_t> CLightingEditor::ClickKey(int key) {
  // A key that already has the colour loses it; with a black key colour
  // every click leaves the key without colour.
  const uint32_t colour = KeyColour();
  // With key colour 0x0000FF, a key that is already 0x0000FF becomes 0 and any other key becomes
  // 0x0000FF; with key colour 0 both branches give 0.
  return SetKey(key, KeyColourOf(key) == colour ? 0 : colour);
}

std::optional<uint32_t> CLightingEditor::DragOverKey(int key, bool clear) {
  // Drags paint nothing in all-key mode; SetKey then also refuses anything outside the per-key
  // effect or the key range.
  if (AllKeyMode()) return std::nullopt;
  return SetKey(key, clear ? 0 : KeyColour());
}
