#pragma once
// CLightingDlg: the lighting panel "Korvex_Lighting_Dlg", a child of the
// settings page at the page's origin, shaped by its mask so that it covers
// the lighting card below its header, the keyboard and a strip of its own
// while the profile card and the page's bottom bar stay in view.
//
// A thin window over CLightingEditor, which holds every rule: the panel
// builds its controls from section "LIGHTING" of the skin, turns clicks,
// slider reports, edit keys and palette picks into the editor's calls and
// shows what the editor says. Apply and Cancel go to the page through the
// handlers its owner gives.
//
// The pictures are read and the controls made the first time the panel is
// shown, so that the page starts without waiting for them.

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/bitmap_btn.h"
#include "controls/btn_menu.h"
#include "controls/clr_edit.h"
#include "controls/png_hslider_bar.h"
#include "controls/skin_button.h"
#include "framework/dialog.h"
#include "framework/picture_cut.h"
#include "settings/core/key_colour_drag.h"
#include "settings/core/lighting_editor.h"
#include "settings/core/skin_files.h"
#include "store/records.h"
#include "xml/xml_document.h"

class CLightingDlg final : public korvex::CDialog {
 public:
  struct Handlers {
    // Apply: the page writes the profile and has the service download it.
    // True when the page kept what the panel shows.
    std::function<bool()> apply;
    // Cancel, after the editor restored the snapshot: the page closes the
    // lighting view.
    std::function<void()> close;
  };

  CLightingDlg(CSkinFiles& skin, Handlers handlers);
  ~CLightingDlg() override;

  // Creates the hidden panel as a child of `page`.
  bool Create(HWND page);
  // Shows the panel at the page's origin above the page's other children
  // (building it the first time), or hides it and closes the effect list.
  bool Show(bool show);
  // Edits `profile` from now on: takes the editor's snapshot and sets every
  // control from it.
  void Refresh(tagPROFILE_DATA* profile);
  // The keyboard changed the edited profile's lighting record: shows it, and
  // Cancel restores `baseline` of the record (CLightingEditor::FollowKeyboard).
  void FollowKeyboard(const tagLIGHT_SETTING& baseline);
  // Closes the effect list; true when it was open.
  bool CloseEffectList();
  // Every caption again from the string document (after a language change).
  void ReloadCaptions();

  // What the tests and measurements look at.
  const CLightingEditor& Editor() const { return editor_; }
  korvex::CBitmapBtn& KeyButton(int key) { return keys_[key]; }
  // A left click on the panel at `point` (client coordinates), as the
  // window handles it: the effect list closes and a palette pick is taken.
  void PickAt(POINT point);
  // A key's click, as the window handles it.
  void OnKeyClick(int key);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  bool PreTranslateMessage(MSG& msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;

 private:
  // ---- Building ----
  void Build();
  void LoadPictures();
  void ShapeWindow();
  void CreateButtons();
  void CreateSliders();
  void CreateEdits();
  void CreateKeys();
  korvex::CBitmapBtn& Button(korvex::CBitmapBtn& button, std::u16string_view key, const korvex::SkinContext& context,
                             int alignment = 1);
  // Runs `action` for a click of `button`, unless the click only closes
  // the effect list.
  void OnClick(korvex::CBitmapBtn& button, std::function<void()> action);

  // ---- Showing the editor's state ----
  // Every control from the editor's state.
  void ShowEverything();
  void ShowControls();
  void ShowSliders();
  void ShowPresets();
  void ShowColour();
  void ShowKey(int key);
  void ShowKeys();
  void SetCaptions();

  // ---- Input ----
  void OpenEffectList();
  void ChooseEffect(int effect);
  void ApplyEdits();
  void OnPointerMoved(WPARAM buttons);
  void PaintKeys(const std::vector<KeyPaint>& paints);
  std::optional<int> KeyAt(POINT client) const;
  bool InColourEdit(HWND window) const;
  std::optional<uint32_t> PixelAt(POINT client) const;
  void Paint(HDC dc);

  CSkinFiles& skin_;
  Handlers handlers_;
  CLightingEditor editor_;
  tagPROFILE_DATA* profile_ = nullptr;
  bool built_ = false;

  korvex::SharedPicture base_, normal_, over_, down_, breathingNormal_, breathingDown_, customizeNormal_,
      customizeOver_, thumb_;
  CXmlDocument keyboardLayout_;

  korvex::CBitmapBtn effectButton_, brightText_, speedText_, colourText_, palette_, singleSwatch_, allSwatch_,
      singleMode_, allMode_, assign_, delete_, apply_, cancel_;
  std::array<korvex::CBitmapBtn, LIGHT_PRESET_COUNT> presets_;
  korvex::CPngHSliderBar brightSlider_, speedSlider_, colourSlider_;
  std::array<korvex::CClrEdit, 3> edits_;
  std::array<RECT, 3> editPlaces_{};
  std::array<korvex::CBitmapBtn, KEY_COUNT> keys_;
  std::array<RECT, KEY_COUNT> keyPlaces_{};
  // The colour each key shows (0: none), so a refresh retints only keys
  // whose colour changed.
  std::array<std::optional<uint32_t>, KEY_COUNT> shownKeyColours_{};
  std::unique_ptr<korvex::CBtnMenu> effectList_;

  CKeyColourDrag drag_;
};
