/*
 * A modeless window, opened over the settings page, that edits one key's assignment through
 * editor_ on four tabs: single key, macro, media key and program launch. Open loads the entry into
 * the editor and places the window. A tab click goes through OnTab to ShowEditorPage, which shows
 * the page's controls and installs the key hook only on the single key page. Hook reports arrive
 * as WM_HOOK_INPUT and go either to the editor or to the key list's type-ahead. At most one menu
 * is open at a time, and a button pressed while one is open only closes it. OK saves the macro tab
 * first when it is shown, posts WM_KEY_ASSIGNED to the page when the entry was written, and then
 * hides the window.
 */
#include "settings/key_assign_dlg.h"

#include <commdlg.h>

#include <string>

#include "controls/caption_font.h"
#include "controls/core/skin_rect.h"
#include "controls/pictures.h"
#include "controls/skin_button.h"
#include "framework/device_contexts.h"
#include "framework/module_folder.h"
#include "framework/offscreen_paint.h"
#include "hooks/hook_report.h"
#include "settings/core/function_catalogue.h"
#include "settings/core/page_controller.h"
#include "settings/core/page_messages.h"
#include "settings/setting_resources.h"
#include "store/fixed_text.h"
#include "xml/wide_text.h"

namespace {

// The skin section under which every picture and button layout of this window is looked up.
constexpr std::u16string_view kSection = u"KEY_ASSIGNMENT";
constexpr wchar_t kWindowName[] = L"Korvex_SingleKey_Dlg";
// Where the window opens, from the page's top-left corner: over the keyboard.
constexpr POINT kOffsetOnPage{270, 39};

// Captions are grey when not active; titles also use grey as their active colour, so they never
// change colour.
constexpr COLORREF kGrey = RGB(200, 200, 200);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kTitleHeight = 16, kTabHeight = 16, kCommandHeight = 14, kKeyNameHeight = 22, kChoiceHeight = 18;
// Values passed to SetTextAlignment.
constexpr int kLeft = 0, kCentred = 1;

// The media menu and the key list: rows of their pictures, shown 8 at a time.
constexpr int kMenuRows = 8;
constexpr int kMenuRowHeight = 18;
constexpr int kMenuTextIndent = 14;
constexpr std::u16string_view kMenuNormal = u"Menu_Media_Normal.jpg";
constexpr std::u16string_view kMenuOver = u"Menu_Media_Over.jpg";


// The tabs in page order, with their layout and caption keys.
struct TabSkin {
  KeyAssignPage page;
  std::u16string_view layoutKey;
  std::u16string_view captionKey;
};
// The index in this array is also the index into tabs_; RecordingChanged relies on tabs_[0] to
// tabs_[3] being the four tabs.
constexpr std::array<TabSkin, 4> kTabs = {{
    {KA_PAGE_SINGLEKEY, u"BUTTON_SINGLEKEY", u"SINGLEKEY"},
    {KA_PAGE_MACRO, u"BUTTON_MACRO", u"MACRO"},
    {KA_PAGE_MEDIAKEY, u"BUTTON_MEDIA", u"MEDIAKEY"},
    {KA_PAGE_LAUNCH, u"BUTTON_LAUNCH", u"LAUNCH"},
}};

using korvex::Wide;

void Show(korvex::CBitmapBtn& button, bool show) { ShowWindow(button.Handle(), show ? SW_SHOW : SW_HIDE); }

// The part of the window's background at `place` (window pixels) over
// `client`; the plain surface when the skin has no background.
void PaintBackground(HDC dc, const korvex::SharedPicture& background, const RECT& place, const RECT& client) {
  if (background) {
    // The cut of the background at `place` is drawn at the DC's origin; Paint passes the client
    // rectangle, so the picture's top-left part fills the window.
    korvex::CPictureCut(background, place).Draw(dc, 0, 0);
  } else {
    korvex::FillPlain(dc, client);
  }
}

void SetCaptionStyle(korvex::CBitmapBtn& button, int height, COLORREF active) {
  button.SetFontHeight(height);
  button.SetNormalTextColour(kGrey);
  button.SetActiveTextColour(active);
}

}  // namespace

// The key names come from table.xml in the skin's module folder, and the macro tab works in the
// profiles' data folder.
CKeyAssignDlg::CKeyAssignDlg(CSkinFiles& skin, HWND page, CPageController& controller)
    : CDialog(IDD_KEY_ASSIGNMENT),
      skin_(skin),
      page_(page),
      controller_(controller),
      names_(layout_, skin.ModuleFolder() / L"table.xml"),
      editor_(names_, skin.StringDocument()),
      macroTab_(skin, controller.Profiles().DataFolder()) {}

// The menus, made with this window's handle, and the hook go before the window itself is
// destroyed.
CKeyAssignDlg::~CKeyAssignDlg() {
  mediaMenu_.reset();
  keyListMenu_.reset();
  StopHook();
  DestroyWindow();
}

// Owned by the page window; Open creates the window on first use.
bool CKeyAssignDlg::Create() { return CreateModeless(page_); }

BOOL CKeyAssignDlg::OnInitDialog() {
  SetText(kWindowName);
  LoadPictures();
  CreateControls();
  // Without its background the window still shows every control.
  size_ = korvex::SkinDialogSize(Handle(), size_, {});
  SetWindowPos(Handle(), nullptr, 0, 0, size_.cx, size_.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  // The hook library lies beside this library; without it keys are not
  // captured.
  hook_ = std::make_unique<CHookLibrary>(skin_.ModuleFolder() / L"Snarehook.dll");
  // FALSE: the system sets no default focus.
  return FALSE;
}

void CKeyAssignDlg::LoadPictures() {
  // Skin value, then picture path, then shared picture; a missing picture leaves a null pointer.
  auto load = [&](std::u16string_view key) {
    return korvex::LoadSharedPicture(skin_.Picture(skin_.SkinValue(kSection, key)).wstring());
  };
  base_ = load(u"MAIN_BASE");
  normal_ = load(u"MAIN_NORMAL");
  hover_ = load(u"MAIN_OVER");
  pressed_ = load(u"MAIN_DOWN");
  disabled_ = load(u"MAIN_DISABLE");
  // Without the base picture, size_ keeps its earlier value.
  if (base_) size_ = {base_->Width(), base_->Height()};
}

void CKeyAssignDlg::MakeButton(korvex::CBitmapBtn& button, std::u16string_view key,
                               void (CKeyAssignDlg::*onClick)()) {
  // Every button shares the same four state pictures; the layout document places each one by its
  // key.
  const korvex::SkinContext context{.normal = normal_, .hover = hover_, .pressed = pressed_, .disabled = disabled_,
                                    .layout = &skin_.ButtonDocument(), .strings = &skin_.StringDocument()};
  korvex::CreateSkinButton(button, kSection, key, Handle(), {}, context);
  button.SetFontFace(korvex::CurrentCaptionFont().face);
  if (onClick) {
    // Buttons given a null handler (the titles and the key caption) do nothing when clicked.
    button.SetCommandHandler([this, onClick](korvex::ButtonEvent event) {
      if (event == korvex::ButtonEvent::Click || event == korvex::ButtonEvent::Toggled) (this->*onClick)();
    });
  }
}

void CKeyAssignDlg::CreateControls() {
  MakeButton(title_, u"BUTTON_TITLE", nullptr);
  MakeButton(macroTitle_, u"BUTTON_MACROTITLE", nullptr);
  for (korvex::CBitmapBtn* title : {&title_, &macroTitle_}) {
    title->SetTextAlignment(kLeft);
    SetCaptionStyle(*title, kTitleHeight, kGrey);
    title->EnableToolTip(false);
  }
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    korvex::CBitmapBtn& tab = tabs_[i];
    MakeButton(tab, kTabs[i].layoutKey, nullptr);
    const KeyAssignPage page = kTabs[i].page;
    // The page is captured by value, so each tab switches to its own page.
    tab.SetCommandHandler([this, page](korvex::ButtonEvent event) {
      if (event == korvex::ButtonEvent::Click || event == korvex::ButtonEvent::Toggled) OnTab(page);
    });
    SetCaptionStyle(tab, kTabHeight, kWhite);
  }
  MakeButton(keyCaption_, u"BUTTON_CKEY", nullptr);
  SetCaptionStyle(keyCaption_, kKeyNameHeight, kWhite);
  keyCaption_.SetFontWeight(FW_BOLD);
  MakeButton(mediaCaption_, u"BUTTON_MEDIAMENU", &CKeyAssignDlg::OnMediaButton);
  // Media and program captions share one layout key and so one place; ShowEditorPage shows at most
  // one of them.
  MakeButton(programCaption_, u"BUTTON_MEDIAMENU", &CKeyAssignDlg::OnProgramButton);
  for (korvex::CBitmapBtn* choice : {&mediaCaption_, &programCaption_}) SetCaptionStyle(*choice, kChoiceHeight, kWhite);
  MakeButton(keyListButton_, u"BUTTON_KEYLIST", &CKeyAssignDlg::OnKeyListButton);
  SetCaptionStyle(keyListButton_, kCommandHeight, kWhite);
  MakeButton(reset_, u"BUTTON_RESET", &CKeyAssignDlg::OnReset);
  MakeButton(ok_, u"BUTTON_OK", &CKeyAssignDlg::OnOkButton);
  MakeButton(cancel_, u"BUTTON_CANCEL", &CKeyAssignDlg::OnCancelButton);
  for (korvex::CBitmapBtn* command : {&ok_, &cancel_}) SetCaptionStyle(*command, kCommandHeight, kWhite);

  // The callback disables the buttons while the macro tab records.
  macroTab_.Create(Handle(), page_, [this](bool recording) { RecordingChanged(recording); });
  // Runs after the controls exist, because it sets their captions and fonts.
  ReloadCaptions();
}

void CKeyAssignDlg::ReloadCaptions() {
  // Does nothing when called before the window exists.
  if (!Handle()) return;
  const std::wstring face = korvex::CurrentCaptionFont().face;
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    tabs_[i].SetFontFace(face);
    tabs_[i].SetCaption(Wide(skin_.Text(u"MAIN", kTabs[i].captionKey)));
  }
  for (korvex::CBitmapBtn* button : {&title_, &macroTitle_, &ok_, &cancel_, &keyListButton_, &keyCaption_,
                                     &mediaCaption_, &programCaption_})
    button->SetFontFace(face);
  ok_.SetCaption(Wide(skin_.Text(u"MAIN", u"OK")));
  cancel_.SetCaption(Wide(skin_.Text(u"MAIN", u"CANCEL")));
  keyListButton_.SetCaption(Wide(skin_.Text(u"KEY_LIST", u"BUTTON_KEYLIST")));
  reset_.SetToolTip(Wide(skin_.Text(u"KEY_ASSIGN", u"RESET")));
  macroTitle_.SetCaption(Wide(skin_.Text(u"MACRO_STRING", u"MACRONAME")), true, 0);
  macroTab_.Page().ApplyTexts();
  if (macroTab_.Handle()) InvalidateRect(macroTab_.Handle(), nullptr, FALSE);
  // Shows the page again so the page's title is taken from the current texts.
  if (editor_.IsOpen()) ShowEditorPage();
}

bool CKeyAssignDlg::Open(int key, tagKEY_ASSIGN& assignment) {
  if (!Handle() && !Create()) return false;
  // When the editor refuses the key, the window is not shown.
  if (!editor_.Open({.profile = controller_.CurrentPosition(), .key = key, .entry = &assignment})) return false;
  RECT page{};
  GetWindowRect(page_, &page);
  // Placed at the page's corner plus kOffsetOnPage: a page at (100, 50) puts the window at (370,
  // 89).
  SetWindowPos(Handle(), HWND_TOP, page.left + kOffsetOnPage.x, page.top + kOffsetOnPage.y, 0, 0,
               SWP_NOSIZE | SWP_SHOWWINDOW);
  ShowEditorPage();
  SetForegroundWindow(Handle());
  return true;
}

// ---- The buttons ----

bool CKeyAssignDlg::CloseMenus() {
  // Closes one menu and reports it, so the click that closed it is not also acted on; openers call
  // this first, so two menus are never open together.
  if (mediaMenu_) {
    mediaMenu_.reset();
    return true;
  }
  if (keyListMenu_) {
    keyListMenu_.reset();
    return true;
  }
  return false;
}

void CKeyAssignDlg::OnTab(KeyAssignPage page) {
  if (CloseMenus()) return;
  editor_.ShowPage(page);
  ShowEditorPage();
}

std::unique_ptr<korvex::CBtnMenu> CKeyAssignDlg::OpenMenu(const std::vector<MenuItem>& items, POINT position,
                                                          void (CKeyAssignDlg::*onChoice)(int identifier)) {
  // A new menu is built for each opening, with the skin's normal and hover row pictures.
  auto menu = std::make_unique<korvex::CBtnMenu>(Handle());
  for (const MenuItem& item : items) menu->AddItem(item.text, item.identifier);
  const std::wstring normal = skin_.Picture(kMenuNormal).wstring();
  const std::wstring over = skin_.Picture(kMenuOver).wstring();
  menu->SetPictures(normal, over, over, normal);
  menu->SetVisibleRows(kMenuRows);
  menu->SetRowHeight(kMenuRowHeight);
  menu->SetTextAlignment(kLeft);
  menu->SetTextIndent(kMenuTextIndent);
  // A direct call: the media menu's choice event (numbered 0x10002, above
  // the window message range) never travels as a posted message.
  menu->SetChoiceHandler([this, onChoice](int /*position*/, int identifier) { (this->*onChoice)(identifier); });
  menu->SetPosition(position);
  menu->Create();
  return menu;
}

// The media menu opens under the media button.
void CKeyAssignDlg::OnMediaButton() {
  if (CloseMenus()) return;
  std::vector<MenuItem> items;
  // Each item's identifier is the function code that OnMediaChoice receives.
  for (int32_t code : MEDIA_MENU_FUNCTIONS) items.push_back({Wide(GetFunctionName(skin_.StringDocument(), code)), code});
  RECT button{};
  GetWindowRect(mediaCaption_.Handle(), &button);
  mediaMenu_ = OpenMenu(items, {button.left, button.bottom}, &CKeyAssignDlg::OnMediaChoice);
}

// The key list opens under the key list button, as wide as the key's field,
// with the key being edited in view.
void CKeyAssignDlg::OnKeyListButton() {
  if (CloseMenus()) return;
  // Rebuilt on every opening from the current key names.
  keyList_.Build(names_, skin_.StringDocument());
  std::vector<MenuItem> items;
  for (const KeyListEntry& entry : keyList_.Entries()) items.push_back({Wide(entry.name), entry.usage});
  RECT field{}, button{};
  GetWindowRect(keyCaption_.Handle(), &field);
  GetWindowRect(keyListButton_.Handle(), &button);
  // Left edge of the key's field, top just below the key list button.
  keyListMenu_ = OpenMenu(items, {field.left, button.bottom}, &CKeyAssignDlg::OnKeyListChoice);
  // A negative position (the key is not in the list) leaves the list unscrolled.
  ScrollKeyList(keyList_.Find(static_cast<uint8_t>(editor_.Working().byKeyNumber)));
}

void CKeyAssignDlg::ScrollKeyList(int position) {
  if (!keyListMenu_ || position < 0) return;
  keyListMenu_->ScrollTo(position);
  // The scroll bar's thumb is set separately to the first visible row.
  SetScrollPos(keyListMenu_->ScrollBar(), SB_CTL, keyListMenu_->FirstVisible(), TRUE);
}

// The program dialog opens in the programs folder and returns the full path;
// a shortcut is taken as it is, not the program it leads to.
void CKeyAssignDlg::OnProgramButton() {
  if (CloseMenus()) return;
  wchar_t folder[MAX_PATH] = {};
  const DWORD expanded = ExpandEnvironmentStringsW(L"%ProgramFiles%", folder, MAX_PATH);
  // 0 means failure and a result above MAX_PATH means the buffer was too small; either way no
  // start folder is given.
  if (expanded == 0 || expanded > MAX_PATH) folder[0] = L'\0';
  // A 32768-character buffer starts as "*.*" followed by nulls, so it is always terminated.
  std::wstring file(32768, L'\0');
  file.replace(0, 3, L"*.*");
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Handle();
  dialog.lpstrFilter = L"All Files (*.*)\0*.*\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder[0] ? folder : nullptr;
  dialog.lpstrDefExt = L"*.*";
  // OFN_NODEREFERENCELINKS keeps a shortcut's own path; OFN_NOCHANGEDIR leaves the process's
  // current folder alone.
  dialog.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_NODEREFERENCELINKS | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return;
  // Checked again once the modal file dialog returns.
  if (!Handle() || !editor_.IsOpen()) return;
  // c_str() stops at the first null, which trims the buffer's unused tail.
  editor_.ChooseProgram(korvex::Utf16(file.c_str()));
  ShowCaptions();
}

void CKeyAssignDlg::OnReset() {
  if (CloseMenus()) return;
  editor_.Reset();
  ShowEditorPage();
}

void CKeyAssignDlg::OnOkButton() {
  if (CloseMenus()) return;
  // On the macro page the macros are saved first; a rename updates the keys of the current profile
  // that use the old name.
  if (editor_.Page() == KA_PAGE_MACRO) {
    // Saved as the stand-alone editor's OK saves it; a refused save (the
    // user was told why) keeps the window open.
    CMacroPage& macros = macroTab_.Page();
    if (!macros.Save([this](const MacroRename& rename) {
          RenameMacroInKeys(controller_.Working().current, rename.from, rename.to);
        }))
      return;
    editor_.AssignMacro(macros.ShownMacro());
  }
  // The page hears only of a written entry; the window closes whatever the outcome.
  if (editor_.Ok(controller_.CurrentPosition()) == KeyAssignOutcome::Written)
    PostMessageW(page_, WM_KEY_ASSIGNED, KEY_ASSIGNED_DONE, 0);
  Close();
}

void CKeyAssignDlg::OnCancelButton() {
  if (CloseMenus()) return;
  editor_.Cancel();
  Close();
}

void CKeyAssignDlg::Close() {
  // Leaves the macro tab, stops the hook, drops any menu, hides the window and tells the
  // controller it is closed.
  LeaveMacroTab();
  StopHook();
  mediaMenu_.reset();
  keyListMenu_.reset();
  ShowWindow(Handle(), SW_HIDE);
  controller_.SetDialogOpen(false);
}

// ---- Hook input and menu choices ----

void CKeyAssignDlg::OnHookInput(uint32_t virtualKey, uint32_t flags) {
  if (!editor_.IsOpen()) return;
  if (keyListMenu_) {
    // While the key list is open, presses drive the type-ahead, releases are ignored and the
    // editor sees no keys.
    if (!(flags & HOOK_FLAG_RELEASE)) TypeAhead(virtualKey);
    return;
  }
  // While the media menu is open, keys are dropped.
  if (mediaMenu_) return;
  // True means the editor's state changed, so the captions are shown again.
  if (editor_.HookInput(virtualKey, flags)) ShowCaptions();
}

void CKeyAssignDlg::TypeAhead(uint32_t virtualKey) {
  const std::u16string typed = layout_.TypedText(virtualKey, layout_.ScanCodeOf(virtualKey));
  // Only a single typed character counts; control characters below 0x20 and 0x7F are rejected, as
  // are keys typing nothing or more than one character.
  if (typed.size() != 1 || typed[0] < 0x20 || typed[0] == 0x7F) return;
  // The result is a list position; a negative one leaves the list where it is.
  ScrollKeyList(keyList_.TypeAhead(typed[0], GetTickCount()));
}

void CKeyAssignDlg::OnMediaChoice(int code) {
  // The menu closes before the choice is applied.
  mediaMenu_.reset();
  if (editor_.ChooseMediaFunction(code)) ShowCaptions();
}

void CKeyAssignDlg::OnKeyListChoice(int usage) {
  keyListMenu_.reset();
  // Only 1 to 255 fit the key byte; 0 or 256, for example, is ignored.
  if (usage <= 0 || usage > 0xFF) return;
  editor_.ChooseKey(static_cast<uint8_t>(usage));
  ShowCaptions();
}

// ---- Showing the editor's state ----

void CKeyAssignDlg::ShowEditorPage() {
  const KeyAssignPage page = editor_.Page();
  // Exactly the current page's tab is selected.
  for (std::size_t i = 0; i < kTabs.size(); ++i) tabs_[i].SetSelected(kTabs[i].page == page);
  const bool macro = page == KA_PAGE_MACRO;
  Show(title_, !macro);
  Show(macroTitle_, macro);
  Show(keyCaption_, page == KA_PAGE_SINGLEKEY);
  Show(keyListButton_, page == KA_PAGE_SINGLEKEY);
  Show(mediaCaption_, page == KA_PAGE_MEDIAKEY);
  Show(programCaption_, page == KA_PAGE_LAUNCH);
  // Any other page hides the macro tab.
  if (!macro) LeaveMacroTab();
  switch (page) {
    case KA_PAGE_SINGLEKEY:
      title_.SetCaption(Wide(skin_.Text(u"SINGLE_KEY", u"TITLE")), true, 0);
      // Installed and enabled each time the single key page is shown; reports go to this window.
      if (hook_) {
        hook_->Install(Handle());
        hook_->Enable(true);
      }
      break;
    case KA_PAGE_MACRO:
      // No key capture while the macro tab is shown.
      StopHook();
      // Entering the tab shows the key's macro (or the editor's current one)
      // and assigns it.
      if (!macroTab_.Shown()) {
        macroTab_.Show(FixedTextView(editor_.Working().MacroName));
        editor_.AssignMacro(macroTab_.Page().ShownMacro());
      }
      break;
    case KA_PAGE_MEDIAKEY:
      title_.SetCaption(Wide(skin_.Text(u"MEDIA_KEY", u"TITLE")), true, 0);
      break;
    case KA_PAGE_LAUNCH:
      title_.SetCaption(Wide(skin_.Text(u"LAUNCH_PROGRAM", u"TITLE")), true, 0);
      break;
  }
  // All three captions are refreshed, hidden ones included.
  ShowCaptions();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void CKeyAssignDlg::ShowCaptions() {
  keyCaption_.SetCaption(Wide(editor_.KeyCaption()));
  mediaCaption_.SetCaption(Wide(editor_.MediaCaption()));
  programCaption_.SetCaption(Wide(editor_.ProgramCaption()));
}

void CKeyAssignDlg::StopHook() {
  if (!hook_) return;
  hook_->Enable(false);
  hook_->Remove();
}

void CKeyAssignDlg::LeaveMacroTab() {
  if (macroTab_.Shown()) macroTab_.Hide();
}

void CKeyAssignDlg::RecordingChanged(bool recording) {
  // The tabs, Reset, OK and Cancel are disabled while recording, so a recording cannot be left
  // through them.
  for (korvex::CBitmapBtn* button : {&tabs_[0], &tabs_[1], &tabs_[2], &tabs_[3], &reset_, &ok_, &cancel_})
    EnableWindow(button->Handle(), !recording);
}

// ---- Messages ----

// Escape and Enter would end a dialog: the window swallows them wherever the
// focus is in it.
bool CKeyAssignDlg::PreTranslateMessage(MSG& msg) {
  // Returning true marks the message as handled, so it is not dispatched.
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) return true;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CKeyAssignDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case korvex::hooks::WM_HOOK_INPUT:
      // FlagsOf separates the flags from the event time that may occupy lParam's upper bits.
      OnHookInput(static_cast<uint32_t>(wParam), korvex::hooks::FlagsOf(static_cast<uint64_t>(lParam)));
      return 0;
    case WM_LBUTTONDOWN:
      // A click on the window's own surface closes any open menu.
      CloseMenus();
      return 0;
    case WM_PAINT: {
      korvex::CPaintDC dc(Handle());
      Paint(dc);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the painting covers everything
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CKeyAssignDlg::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  korvex::COffscreenPaint paint(target, client);
  // The client rectangle serves as both the place in the picture and the area to fill.
  PaintBackground(paint.Dc(), base_, client, client);
}
