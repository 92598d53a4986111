#pragma once
// CLightingEditor: the rules of the lighting panel. It edits the lighting
// record and the key colours of the page's working profile in place: the
// effect list, the brightness, speed and colour sliders, the colour presets,
// the palette, the R/G/B edits and the keys of the per-key effect. Opening it
// takes a snapshot of what it may change; Cancel puts the snapshot back.
//
// The panel forwards its clicks, slider reports and edit texts here and shows
// what the editor says: which controls an effect has, the colour of the
// swatch and the edits, the colour of each key.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/records.h"

// Effects the panel treats apart: 16 lights every key in one colour, 19 gives
// every key its own colour.
constexpr int EFFECT_ONE_COLOUR = 16;
constexpr int EFFECT_PER_KEY = 19;
// Effects the list offers (0..19) and the levels of brightness and speed.
constexpr int LIGHT_EFFECT_COUNT = 20;
constexpr int LIGHT_LEVEL_MAX = 4;
constexpr int LIGHT_PRESET_COUNT = 8;

// The sliders' control identifiers, sent with their position reports.
constexpr int SLIDER_BRIGHT_ID = 10001;
constexpr int SLIDER_SPEED_ID = 10002;
constexpr int SLIDER_COLOR_ID = 10003;

// The palette picture's place in the panel (client coordinates; the right
// and bottom edges are outside it).
struct LightingRect {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
constexpr LightingRect LIGHT_PALETTE_RECT{25, 401, 257, 433};

enum class LightEffectGroup {
  ColourPreset,  // the eight colour presets and the "COLOR" label
  PerKey,        // effect 19: the keys, the palette, the edits and the swatch
  Other,         // no extra controls
};
LightEffectGroup LightEffectGroupOf(int effect);
// The key of an effect's name in section "LIGHT_STRING" of the string
// document: "LIGHT_EFFECT_1" for effect 0 up to "LIGHT_EFFECT_20" for effect
// 19; empty for a number the list does not offer.
std::u16string LightEffectNameKey(int effect);

// The colour square next to the edits, and which colour it shows.
enum class LightSwatch {
  None,
  EffectColour,  // effect 16: byLightColor
  SingleKey,     // effect 19, single-key mode: bySingleKeyColor
  AllKey,        // effect 19, all-key mode: byAllKeyColor
};

// What the panel shows for the lighting it edits.
struct LightingControls {
  bool presets = false;          // the eight preset buttons and the "COLOR" label
  bool speedSlider = false;      // hidden in effect 19
  bool speedLabelIsColour = false;  // the speed label reads "COLOR" in effect 19
  bool colourPicker = false;     // the palette and the R/G/B edits: effects 16 and 19
  LightSwatch swatch = LightSwatch::None;
  bool assignPair = false;       // the assign/delete pair: effect 19, single-key mode
  bool keys = false;             // the key buttons: effect 19

  bool operator==(const LightingControls&) const = default;
};

// What the panel does with a key going down or up (before the focused window
// sees it).
enum class LightingKeyAction {
  PassOn,            // the key goes on as usual
  Swallow,           // Escape and Enter never close the panel
  ApplyEditsNow,     // Enter released in a colour edit: take the typed colour now
  RestartEditTimer,  // another key released in a colour edit: take it 500 ms after the last
};
LightingKeyAction LightingKeyActionFor(bool keyDown, uint32_t virtualKey, bool inColourEdit);

// The delay after the last key release in a colour edit before the typed
// colour is taken.
constexpr int LIGHT_EDIT_APPLY_DELAY_MS = 500;

class CLightingEditor {
 public:
  // Starts editing `profile` (the page's working profile, which outlives the
  // session) and takes the snapshot Cancel restores: the lighting record and
  // key colour set 0. Nothing is open without a profile.
  bool Open(tagPROFILE_DATA* profile);
  // Puts the snapshot back into the profile and ends the session.
  void Cancel();
  // The page applied the profile: what it holds now is what Cancel keeps.
  void TakeSnapshot();
  // The keyboard changed the profile's lighting record itself while the
  // session is open: the profile holds the change, and `baseline` (the
  // page's lighting as saved, the change included) is what Cancel restores
  // of the record from now on. The panel's unapplied edits and the key
  // colours' snapshot stay as they are.
  void FollowKeyboard(const tagLIGHT_SETTING& baseline);
  // Ends the session, keeping the profile as it is.
  void Close();
  bool IsOpen() const { return profile_ != nullptr; }

  // What the panel shows now (nothing while closed).
  LightingControls Controls() const;
  // The current effect, as the record holds it (0..20).
  int Effect() const;
  // Chooses an effect from the list (0..19); other numbers change nothing.
  bool SelectEffect(int effect);

  // A slider reported `position`. The record takes it clamped into the
  // slider's range (brightness and speed 0..4, colour preset 0..7); returns
  // the position the slider should show, or nothing for an unknown slider.
  std::optional<int> SliderMoved(int sliderId, int position);
  // A preset button (0..7) was clicked.
  bool ChoosePreset(int preset);

  // The colour the swatch and the edits show and a key click paints: the
  // effect colour in effect 16, the current mode's colour in effect 19, else
  // the effect colour.
  uint32_t ShownColour() const;
  // The colour the next key click gives (the shown colour).
  uint32_t KeyColour() const { return ShownColour(); }

  // A left click at (x, y) in the panel where the pixel has colour `pixel`
  // (0x00BBGGRR; anything above 0xFFFFFF, such as a failed read, is no
  // colour). Inside the palette, while the colour picker is shown, the pixel
  // becomes the shown colour; everything else changes nothing.
  bool PickPalette(int x, int y, uint32_t pixel);
  // Takes the R, G and B edits' texts: each component clamped into 0..255,
  // an empty edit keeps its component of the shown colour. In all-key mode of
  // effect 19 every key gets the colour. False while the picker is hidden.
  // The panel then rewrites the edits from the shown colour.
  bool ApplyEdits(const std::array<std::u16string_view, 3>& texts);

  // Key colours: key colour set 0, the one stored and sent (whatever the
  // record's set number says).
  uint32_t KeyColourOf(int key) const;
  // A click on key `key` in effect 19: the key takes the key colour, or loses
  // its colour when it already has exactly that colour or the key colour is
  // black. Returns the key's colour now, nothing when it is no key.
  std::optional<uint32_t> ClickKey(int key);
  // A drag passed over key `key`: the left button gives it the key colour
  // (or clears it while the key colour is black), the right button clears it.
  std::optional<uint32_t> DragOverKey(int key, bool clear);
  // The per-key mode: all keys at once (true) or one key at a time.
  bool AllKeyMode() const;
  void SetAllKeyMode(bool allKeys);

  // The assign/delete pair: a two-button selector, "Assign" selected when a
  // session opens; it is shown only.
  bool AssignSelected() const { return assignSelected_; }
  void SelectAssign(bool assign) { assignSelected_ = assign; }

 private:
  tagLIGHT_SETTING& Lighting() const { return profile_->lighting; }
  uint32_t* KeySet() const { return profile_->colorSets[0].colors; }
  bool PerKey() const;
  void SetShownColour(uint32_t colour);
  std::optional<uint32_t> SetKey(int key, uint32_t colour);

  tagPROFILE_DATA* profile_ = nullptr;
  tagLIGHT_SETTING snapshotLighting_{};
  std::array<uint32_t, KEY_COUNT> snapshotKeys_{};
  bool assignSelected_ = true;
};
