/*
 * The macro editor's controls, placed on a host dialog at an offset: the buttons of section MACRO,
 * five edit boxes, the event list and a pop-up list of macros. Clicks, edit changes, list messages
 * and hook reports become calls on editor_, and ShowMacro and RefillList read its state back into
 * the controls. The page is handed to the editor twice as *this; RecordingChanged enables or
 * disables editing and installs or removes the hook library. That hook also serves the one-key
 * capture of the insert-key box. Create must come before GiveLooks and Open, and the host has to
 * forward HandleMessage and PreTranslateMessage.
 */
#include "settings/macro_page.h"

#include <algorithm>
#include <string>

#include "controls/core/skin_rect.h"
#include "controls/controls_resources.h"
#include "controls/skin_scroll_wnd.h"
#include "framework/module_instance.h"
#include "framework/device_contexts.h"
#include "hooks/hook_report.h"
#include "settings/core/page_messages.h"
#include "settings/core/warning_kinds.h"
#include "settings/warning_dlg.h"
#include "store/number_text.h"
#include "xml/wide_text.h"

namespace {

constexpr std::u16string_view kSection = u"MACRO";
constexpr std::u16string_view kTexts = u"MACRO_STRING";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLabelColour = RGB(194, 194, 194);
constexpr int kCaptionHeight = 15;
constexpr int kLabelHeight = 15;
constexpr int kEditFontHeight = 16;
constexpr UINT kListId = 4114;
constexpr UINT kMenuId = 4002;
constexpr int kMenuRows = 6;
constexpr int kMenuRowHeight = 18;
// This is how long after a key release the repeat box is checked (see PreTranslateMessage and
// WM_TIMER).
constexpr UINT kRepeatCheckDelayMs = 500;
constexpr int kDelayBoxDefault = MACRO_FIXED_DELAY;
// The mouse buttons the insert control offers, in its order.
constexpr uint8_t kInsertButtons[] = {MACRO_MAP_LEFT_BUTTON, MACRO_MAP_RIGHT_BUTTON, MACRO_MAP_MIDDLE_BUTTON};
// The caption of entry i of kInsertButtons is mouse-button name 240 + i; for example, the right
// button (i = 1) uses name 241.
constexpr int kMouseButtonNameBase = 240;

// The fixed labels: texts of MACRO_STRING drawn left-aligned in the
// dialog's pixels.
struct FixedLabel {
  std::u16string_view key;
  RECT rect;
};
// These rectangles are in page pixels before offset_, which DrawLabels adds. "MS" appears twice:
// once beside the default delay and once beside the insert delay.
constexpr FixedLabel kLabels[] = {
    {u"DELAY_SETTING", {613, 189, 794, 207}}, {u"RECORD_DELAY", {636, 212, 817, 230}},
    {u"DEFAULT_DELAY", {636, 237, 817, 255}}, {u"MS", {763, 237, 803, 255}},
    {u"NO_DELAY", {636, 261, 817, 279}},      {u"INSERT_EVENT", {840, 146, 1021, 164}},
    {u"KEY_STROKE", {860, 170, 1041, 188}},   {u"MOUSE_BUTTON", {860, 194, 1041, 212}},
    {u"DELAY_TIME", {860, 218, 1041, 236}},   {u"MS", {978, 218, 1159, 236}},
    {u"MOUSE_MOVEMENT", {860, 241, 1041, 259}}, {u"X", {860, 262, 872, 280}},
    {u"Y", {916, 262, 928, 280}},
};

using korvex::Wide;

// Toggled counts as a click, so toggle buttons such as DelayMode reach OnCommand too.
bool Clicked(korvex::ButtonEvent event) {
  return event == korvex::ButtonEvent::Click || event == korvex::ButtonEvent::Toggled;
}

std::u16string EditText(const korvex::CWindow& edit) { return korvex::Utf16(edit.Text()); }

}  // namespace

// Each member here uses one built before it (names_ is used by editor_ and rows_, and editor_ by
// inlineBox_), so the members must be declared in this same order.
CMacroPage::CMacroPage(CSkinFiles& skin, std::filesystem::path dataFolder)
    : skin_(skin),
      names_(layout_, skin.ModuleFolder() / "table.xml"),
      editor_(std::move(dataFolder), names_, clock_, *this, *this),
      rows_(names_, skin.StringDocument()),
      inlineBox_(editor_.InlineEdit(), skin.ModuleFolder()) {}

// The hook is disabled before it is removed, in case the page is destroyed during a recording or a
// key capture.
CMacroPage::~CMacroPage() {
  menu_.reset();
  if (hook_) {
    hook_->Enable(false);
    hook_->Remove();
  }
}

// This gives the rectangle without offset_, which is what SetLooks cuts from the pictures. Place
// adds the offset to get the window position.
RECT CMacroPage::LayoutRect(std::u16string_view key) const {
  return korvex::ToRect(korvex::controls::ParseSkinRect(skin_.ButtonValue(kSection, key)));
}

RECT CMacroPage::Place(std::u16string_view key) const {
  RECT rect = LayoutRect(key);
  OffsetRect(&rect, offset_.x, offset_.y);
  return rect;
}

namespace {

// Where each of the page's buttons sits (section MACRO), in the order of
// CMacroPage::Command.
constexpr std::u16string_view kLayoutKeys[] = {
    u"BUTTON_MACROMENU",   u"BUTTON_MACRONEW",      u"BUTTON_MACRODELETE",  u"BUTTON_RECORD",
    u"BUTTON_CLEAR",       u"BUTTON_UP",            u"BUTTON_DOWN",         u"BUTTON_TOP",
    u"BUTTON_BOTTOM",      u"BUTTON_DELETE",        u"BUTTON_RECORDDELAY",  u"BUTTON_TXDELAY",
    u"BUTTON_TXREPEAT",    u"BUTTON_KEYSTROKE_KEY", u"BUTTON_INSERT_KEY",   u"BUTTON_MOUSE_CHOICE",
    u"BUTTON_INSERT_MOUSE", u"BUTTON_INSERT_DELAY", u"BUTTON_INSERT_MOVE",
};

}  // namespace

void CMacroPage::Create(HWND dialog, POINT offset, HWND notify, std::function<void(bool recording)> recordingChanged) {
  dialog_ = dialog;
  offset_ = offset;
  notify_ = notify;
  recordingChanged_ = std::move(recordingChanged);
  // From here on hook_ is never null, so the `!hook_` checks elsewhere only matter before Create.
  hook_ = std::make_unique<CHookLibrary>(skin_.ModuleFolder() / "Snarehook.dll");

  static_assert(std::size(kLayoutKeys) == CommandCount);
  korvex::SkinContext context;
  context.layout = &skin_.ButtonDocument();
  context.offsetX = offset.x;
  context.offsetY = offset.y;
  for (int command = 0; command < CommandCount; ++command) {
    korvex::CBitmapBtn& button = buttons_[command];
    korvex::CreateSkinButton(button, kSection, kLayoutKeys[command], dialog, {.textHeight = kCaptionHeight}, context);
    button.SetTextColours(kWhite, kWhite, RGB(128, 128, 128));
    // The command is captured by value, so each handler maps its own button back to its Command.
    button.SetCommandHandler([this, command](korvex::ButtonEvent event) {
      if (Clicked(event)) OnCommand(static_cast<Command>(command));
    });
  }
  // The captions are texts only: clicks on them do nothing.
  for (Command caption : {DelayCaption, RepeatCaption}) {
    EnableWindow(buttons_[caption].Handle(), FALSE);
    buttons_[caption].SetTextColours(kWhite, kWhite, kWhite);
    buttons_[caption].SetTextAlignment(0);
  }
  CreateEdits();
  CreateList();
  ApplyTexts();
  // The click on Stop is not recorded.
  const RECT record = Place(kLayoutKeys[Record]);
  editor_.Recorder().SetExclusionArea({record.left, record.top, record.right, record.bottom});
}

void CMacroPage::GiveLooks(const korvex::SkinContext& pictures) {
  for (int command = 0; command < CommandCount; ++command)
    buttons_[command].SetLooks(pictures.normal, pictures.hover, pictures.pressed, pictures.disabled,
                               LayoutRect(kLayoutKeys[command]));
}

void CMacroPage::CreateEdits() {
  auto create = [&](korvex::CClrEdit& edit, std::u16string_view key, DWORD style, int limit, COLORREF text,
                    COLORREF background) {
    edit.textColour = text;
    edit.backgroundColour = background;
    // As tall as its text, in the middle of its rectangle (the picture fills
    // the rest in the edit's colour).
    RECT rect = Place(key);
    // For example, a 24-pixel rectangle with a 16-pixel font gives height 18. The top then moves
    // down by (24 - 18) / 2 = 3.
    const int height = std::min<int>(rect.bottom - rect.top, kEditFontHeight + 2);
    rect.top += (rect.bottom - rect.top - height) / 2;
    rect.bottom = rect.top + height;
    edit.Create(dialog_, rect, 0, WS_VISIBLE | ES_AUTOHSCROLL | style);
    edit.Send(EM_LIMITTEXT, static_cast<WPARAM>(limit));
    // Each edit only holds the font's handle, so editFont_ must outlive the edits. It is created
    // below, before any call to `create`.
    edit.Send(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(editFont_)), FALSE);
  };
  const COLORREF dark = RGB(26, 27, 29);
  editFont_ = korvex::CFont(CreateFontW(kEditFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                                        korvex::CurrentCaptionFont().face.c_str()));
  create(name_, u"EDIT_MACRONAME", 0, static_cast<int>(MACRO_NAME_LIMIT), RGB(0, 0, 0), RGB(180, 180, 180));
  create(repeat_, u"EDIT_REPEAT", ES_NUMBER | ES_CENTER, 5, kWhite, dark);
  create(delay_, u"EDIT_DELAYTIME", ES_NUMBER | ES_CENTER, 5, kWhite, dark);
  create(moveX_, u"EDIT_MOVE_X", ES_CENTER, 6, kWhite, dark);
  create(moveY_, u"EDIT_MOVE_Y", ES_CENTER, 6, kWhite, dark);
  // settingText_ makes HandleMessage ignore the EN_CHANGE these calls cause, so preset text is not
  // taken for user input.
  settingText_ = true;
  delay_.SetText(std::to_wstring(kDelayBoxDefault).c_str());
  moveX_.SetText(L"0");
  moveY_.SetText(L"0");
  settingText_ = false;
}

// The event list, in a frame that skins its scroll bar.
void CMacroPage::CreateList() {
  list_.Create(dialog_, Place(u"MACRO_DISPLAY"), kListId);
  korvex::CBitmap bar(static_cast<HBITMAP>(LoadImageW(korvex::ModuleInstance(), MAKEINTRESOURCEW(IDB_LIST_SCROLLBAR),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  korvex::CSkinScrollWnd::Wrap(list_.Handle(), std::move(bar));
}

void CMacroPage::ApplyTexts() {
  static constexpr std::pair<Command, std::u16string_view> kCaptions[] = {
      {Clear, u"CLEAR"}, {Up, u"UP"},     {Down, u"DOWN"},  {Top, u"TOP"}, {Bottom, u"BOTTOM"},
      {DeleteEvent, u"DELETE"}, {DelayCaption, u"DELAYS"}, {RepeatCaption, u"REPEAT"}};
  const korvex::ButtonCaptionFont font = korvex::CurrentCaptionFont();
  for (korvex::CBitmapBtn& button : buttons_) button.SetFontFace(font.face);
  for (const auto& [command, key] : kCaptions) buttons_[command].SetCaption(Wide(skin_.Text(kTexts, key)));
  // The Record caption follows the recording state, so a language change during a recording keeps
  // "STOP".
  buttons_[Record].SetCaption(Wide(skin_.Text(kTexts, Recording() ? u"STOP" : u"RECORD")));
  buttons_[InsertMouseBox].SetCaption(Wide(GetMouseButtonName(kMouseButtonNameBase + insertButton_)));
  buttons_[InsertKeyBox].SetCaption(capturingKey_ ? L"..." : Wide(names_.GetKeyName(names_.UsageToVirtualKey(insertKey_))));
  // The list rows contain texts, so they are rebuilt too, but only once Create has set dialog_.
  if (dialog_) RefillList();
}

void CMacroPage::DrawLabels(HDC dc) {
  const korvex::ButtonCaptionFont caption = korvex::CurrentCaptionFont();
  korvex::CFont font(CreateFontW(kLabelHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                                 caption.face.c_str()));
  korvex::CSelectObject select(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kLabelColour);
  for (const FixedLabel& label : kLabels) {
    const std::wstring text = Wide(skin_.Text(kTexts, label.key));
    RECT rect = label.rect;
    OffsetRect(&rect, offset_.x, offset_.y);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// ---- Opening and closing ----

void CMacroPage::Open(std::u16string_view preferred) {
  editor_.Open();
  // The preferred macro is matched with SameMacroName. An empty or unknown name keeps whatever the
  // editor chose in Open.
  const std::vector<std::u16string>& macros = editor_.MacroNames();
  const auto listed = std::find_if(macros.begin(), macros.end(),
                                   [&](const std::u16string& name) { return SameMacroName(name, preferred); });
  if (!preferred.empty() && listed != macros.end()) editor_.ChooseMacro(static_cast<int>(listed - macros.begin()));
  ShowMacro();
}

bool CMacroPage::Save(const std::function<void(const MacroRename&)>& renamed) {
  // The value of an open inline edit counts: OK takes it first.
  CommitInlineEdit();
  // Close stops any recording and cancels the capture, menu and timer before the save, whatever
  // the save's outcome.
  Close();
  const MacroFileResult result = editor_.Save();
  if (result != MacroFileResult::Done) {
    // Declined means the user said no, so no warning is shown.
    if (result != MacroFileResult::Declined) Report(result);
    return false;
  }
  if (editor_.LastRename()) renamed(*editor_.LastRename());
  return true;
}

void CMacroPage::Close() {
  editor_.StopRecording();
  inlineBox_.Cancel();
  EndKeyCapture();
  CloseMenu();
  // The timer is killed so a pending repeat check cannot fire after the page is closed.
  KillTimer(dialog_, REPEAT_CHECK_TIMER);
}

void CMacroPage::ShowMacro() {
  settingText_ = true;
  name_.SetText(Wide(editor_.Name()).c_str());
  repeat_.SetText(Wide(editor_.RepeatText()).c_str());
  settingText_ = false;
  RefillList();
}

void CMacroPage::RefillList() {
  CMacroEvents& events = editor_.Events();
  std::vector<MacroEventRow> rows;
  rows.reserve(static_cast<size_t>(events.Count()));
  for (int row = 0; row < events.Count(); ++row) rows.push_back(rows_.RowOf(events.At(row)));
  list_.SetRows(std::move(rows));
  // The editor's selection is restored after the rows are replaced.
  list_.Select(events.Selected());
  // While recording, the newest event scrolls into view.
  if (editor_.Recorder().Recording() && events.Count() > 0)
    list_.Send(LB_SETCARETINDEX, static_cast<WPARAM>(events.Count() - 1), FALSE);
}

void CMacroPage::CommitInlineEdit() {
  if (inlineBox_.Commit()) RefillList();
}

// ---- Clicks ----

void CMacroPage::OnCommand(Command command) {
  // A click while the macro list is open only closes it.
  if (menu_) {
    CloseMenu();
    return;
  }
  // A pending inline edit is taken before any command, so moving or deleting rows cannot lose it.
  CommitInlineEdit();
  CMacroEvents& events = editor_.Events();
  switch (command) {
    case MacroMenu:
      // Recording is stopped before the macro list opens, because a choice there switches macros.
      editor_.StopRecording();
      OpenMenu();
      return;
    case MacroNew:
      Report(editor_.NewMacro());
      break;
    case MacroDelete:
      if (const MacroFileResult result = editor_.DeleteMacro(); result != MacroFileResult::Declined) Report(result);
      break;
    case Record:
      // Off first, so a second press during a recording never leaves the
      // hook enabled.
      if (hook_) hook_->Enable(false);
      EndKeyCapture();
      // Record and the other commands that return skip ShowMacro. The caption and controls for
      // recording change in RecordingChanged.
      editor_.RecordButton();
      return;
    case Clear:
      events.Clear();
      break;
    case Up:
      events.MoveUp();
      break;
    case Down:
      events.MoveDown();
      break;
    case Top:
      events.MoveTop();
      break;
    case Bottom:
      events.MoveBottom();
      break;
    case DeleteEvent:
      events.DeleteSelected();
      break;
    case DelayMode:
      // The toggle state of DelayMode becomes the recorder's fixed-delay setting.
      editor_.Recorder().SetFixedDelay(buttons_[DelayMode].Selected());
      return;
    case InsertKeyBox:
      if (capturingKey_) EndKeyCapture(); else StartKeyCapture();
      return;
    case InsertMouseBox:
      // Each click cycles through the three buttons: 0 → 1 → 2 → 0.
      insertButton_ = (insertButton_ + 1) % static_cast<int>(std::size(kInsertButtons));
      buttons_[InsertMouseBox].SetCaption(Wide(GetMouseButtonName(kMouseButtonNameBase + insertButton_)));
      return;
    case InsertKey:
    case InsertMouse:
    case InsertDelay:
    case InsertMove:
      OnInsert(command);
      break;
    case DelayCaption:
    case RepeatCaption:
    case CommandCount:
      return;
  }
  // After an edit, the name, repeat text and event list are all rewritten from the editor.
  ShowMacro();
}

int CMacroPage::DelayBoxValue() const {
  // The delay box is clamped to [1, MACRO_MAX_VALUE]; for example, "0" becomes 1.
  return std::clamp<int>(ParseDecimal(EditText(delay_)), 1, MACRO_MAX_VALUE);
}

void CMacroPage::OnInsert(Command command) {
  MacroEventSequence sequence;
  switch (command) {
    case InsertKey:
      sequence = KeyStroke(insertKey_, DelayBoxValue());
      break;
    case InsertMouse:
      sequence = MouseClick(kInsertButtons[insertButton_], DelayBoxValue());
      break;
    case InsertDelay:
      sequence = Wait(DelayBoxValue());
      break;
    default:
      // This also covers InsertMove. X and Y are not clamped here.
      sequence = MouseMovement(ParseDecimal(EditText(moveX_)), ParseDecimal(EditText(moveY_)));
      break;
  }
  editor_.Events().Insert(sequence.View());
}

void CMacroPage::StartKeyCapture() {
  // A capture is refused during a recording, which already has the hook enabled, and when there is
  // no hook.
  if (Recording() || !hook_) return;
  capturingKey_ = true;
  buttons_[InsertKeyBox].SetCaption(L"...");
  buttons_[InsertKeyBox].SetSelected(true);
  hook_->Install(dialog_);
  hook_->Enable(true);
}

void CMacroPage::EndKeyCapture() {
  if (!capturingKey_) return;
  capturingKey_ = false;
  // During a recording the hook stays installed and enabled, because the recording still needs it.
  if (hook_ && !Recording()) {
    hook_->Enable(false);
    hook_->Remove();
  }
  buttons_[InsertKeyBox].SetSelected(false);
  // The caption shows insertKey_, whether or not the capture changed it.
  buttons_[InsertKeyBox].SetCaption(Wide(names_.GetKeyName(names_.UsageToVirtualKey(insertKey_))));
}

// ---- Macro list menu ----

void CMacroPage::OpenMenu() {
  CloseMenu();
  menu_ = std::make_unique<korvex::CBtnMenu>(dialog_);
  const std::vector<std::u16string>& macros = editor_.MacroNames();
  // Each item's value is its index, which OnMenuChoice passes straight to ChooseMacro.
  for (size_t i = 0; i < macros.size(); ++i) menu_->AddItem(Wide(macros[i]), static_cast<int>(i));
  const std::wstring normal = skin_.Picture(u"Menu_normal.jpg").wstring();
  const std::wstring over = skin_.Picture(u"Menu_over.jpg").wstring();
  menu_->SetPictures(normal, over, over, normal);
  menu_->SetRowHeight(kMenuRowHeight);
  // The visible rows are min(6, max(count, 1)). For example, 0 macros show 1 row and 10 macros
  // show 6.
  menu_->SetVisibleRows(std::min<int>(kMenuRows, static_cast<int>(std::max<size_t>(macros.size(), 1))));
  menu_->SetTextAlignment(0);
  menu_->SetTextIndent(8);
  RECT box{};
  GetWindowRect(name_.Handle(), &box);
  // The list opens just below the name edit, in screen coordinates.
  menu_->SetPosition({box.left, box.bottom});
  menu_->SetChoiceHandler([this](int position, int) { OnMenuChoice(position); });
  menu_->Create();
  SetWindowLongPtrW(menu_->Handle(), GWLP_ID, kMenuId);
}

void CMacroPage::OnMenuChoice(int position) {
  CloseMenu();
  // The controls are rewritten only when the editor accepts the choice.
  if (editor_.ChooseMacro(position)) ShowMacro();
}

void CMacroPage::CloseMenu() { menu_.reset(); }

// ---- Messages ----

bool CMacroPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case korvex::hooks::WM_HOOK_INPUT:
      OnHookInput(static_cast<uint32_t>(wParam), static_cast<uint64_t>(lParam));
      return true;
    case WM_EVENT_ROW_DBLCLK:
      CloseMenu();
      // Inline editing is refused while recording. wParam carries the row, and the low word of
      // lParam the x position.
      if (!Recording()) inlineBox_.Open(dialog_, list_, static_cast<int>(static_cast<intptr_t>(wParam)),
                                        static_cast<short>(LOWORD(lParam)));
      return true;
    case WM_INLINE_EDIT_DONE:
      if (inlineBox_.OnDone(wParam)) RefillList();
      return true;
    case WM_TIMER:
      // Any other timer is left to the host.
      if (wParam != REPEAT_CHECK_TIMER) return false;
      KillTimer(dialog_, REPEAT_CHECK_TIMER);
      editor_.SetRepeatText(EditText(repeat_));
      // The editor gets the typed text first. If validation changed it, the box is rewritten with
      // the editor's value, with EN_CHANGE suppressed.
      if (editor_.ValidateRepeat()) {
        settingText_ = true;
        repeat_.SetText(Wide(editor_.RepeatText()).c_str());
        settingText_ = false;
      }
      return true;
    case WM_LBUTTONDOWN:
      // Returning false lets the host still handle the click after the menu closes.
      CloseMenu();
      return false;
    case WM_COMMAND: {
      const HWND control = reinterpret_cast<HWND>(lParam);
      const UINT code = HIWORD(wParam);
      if (LOWORD(wParam) == kListId && code == LBN_SELCHANGE) {
        editor_.Events().Select(list_.Selected());
        return true;
      }
      // Only the name and repeat edits feed the editor as the user types. The delay and move boxes
      // are read when an insert happens.
      if (code == EN_CHANGE && !settingText_) {
        if (control == name_.Handle()) editor_.SetName(EditText(name_));
        else if (control == repeat_.Handle()) editor_.SetRepeatText(EditText(repeat_));
        else return false;
        return true;
      }
      // Focus moving to an edit or the list closes the macro menu. The message still goes on to
      // the host.
      if (code == EN_SETFOCUS || code == LBN_SETFOCUS) CloseMenu();
      return false;
    }
    default:
      return false;
  }
}

void CMacroPage::OnHookInput(uint32_t virtualKey, uint64_t report) {
  const uint32_t flags = korvex::hooks::FlagsOf(report);
  if (capturingKey_) {
    // The first key pressed is the key to insert; mouse buttons are not keys.
    const bool mouse = virtualKey >= HOOK_LEFT_DOWN && virtualKey <= HOOK_MIDDLE_UP;
    // Mouse buttons and key releases do not end the capture. A usage that is 0 or above 0xFF keeps
    // the old key, but the capture still ends.
    if (mouse || (flags & HOOK_FLAG_KEY_RELEASE)) return;
    if (const uint32_t usage = names_.VirtualKeyToUsage(virtualKey); usage != 0 && usage <= 0xFF)
      insertKey_ = static_cast<uint8_t>(usage);
    EndKeyCapture();
    return;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(dialog_, &cursor);
  const std::optional<uint32_t> moment =
      eventTimes_ ? std::optional<uint32_t>(korvex::hooks::EventTimeOf(report)) : std::nullopt;
  if (editor_.Recorder().HookInput(virtualKey, flags, {cursor.x, cursor.y}, moment)) RefillList();
}

bool CMacroPage::PreTranslateMessage(MSG& msg) {
  // Escape and Enter never reach the dialog.
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) return true;
  // Each key release restarts the single 500 ms timer, so the repeat box is checked once typing
  // pauses.
  if (msg.message == WM_KEYUP) SetTimer(dialog_, REPEAT_CHECK_TIMER, kRepeatCheckDelayMs, nullptr);
  return false;
}

// ---- Recording ----

void CMacroPage::EnableEditing(bool enable) {
  // MacroMenu, MacroNew, MacroDelete and Record are not in this list, so they stay usable during a
  // recording.
  for (Command command : {Clear, Up, Down, Top, Bottom, DeleteEvent, DelayMode, InsertKeyBox, InsertKey,
                          InsertMouseBox, InsertMouse, InsertDelay, InsertMove})
    EnableWindow(buttons_[command].Handle(), enable);
  for (korvex::CClrEdit* edit : {&name_, &repeat_, &delay_, &moveX_, &moveY_}) EnableWindow(edit->Handle(), enable);
}

void CMacroPage::RecordingChanged(bool recording) {
  buttons_[Record].SetCaption(Wide(skin_.Text(kTexts, recording ? u"STOP" : u"RECORD")));
  buttons_[Record].SetSelected(recording);
  EnableEditing(!recording);
  if (recordingChanged_) recordingChanged_(recording);
  // The posted wParam is 0 while recording and 1 otherwise.
  if (notify_) PostMessageW(notify_, WM_RECORDING_STATE, recording ? 0 : 1, 0);
  if (!hook_) return;
  if (recording) {
    RefillList();
    SetFocus(list_.Handle());
    hook_->Install(dialog_);
    // eventTimes_ keeps the hook's answer, which OnHookInput uses to decide whether to read event
    // times.
    eventTimes_ = hook_->ReportEventTimes(true);
    hook_->Enable(true);
  } else {
    hook_->Enable(false);
    hook_->Remove();
    eventTimes_ = false;
  }
}

// The warning's answer is ignored: it is only a notice.
void CMacroPage::EventLimitReached() { Ask(WARNING_MACRO_FULL); }

// ---- Questions and notices ----

int CMacroPage::Ask(int kind) {
  CWarningDlg dialog(skin_, kind);
  return static_cast<int>(dialog.DoModal(dialog_));
}

bool CMacroPage::ConfirmDeleteMacro(std::u16string_view) { return Ask(WARNING_DELETE_MACRO) == WARNING_CONFIRMED; }

bool CMacroPage::ConfirmReplaceMacro(std::u16string_view) {
  return Ask(WARNING_REPLACE_MACRO) == WARNING_CONFIRMED;
}

void CMacroPage::Report(MacroFileResult result) {
  switch (result) {
    case MacroFileResult::Done:
    case MacroFileResult::Declined:
    // Done, Declined and LastMacro show nothing.
    case MacroFileResult::LastMacro:
      return;
    case MacroFileResult::InvalidName:
      Ask(WARNING_MACRO_NAME);
      return;
    case MacroFileResult::NoMacro:
    // NoMacro and WriteFailed share the write-failure warning.
    case MacroFileResult::WriteFailed:
      Ask(WARNING_WRITE_FAILED);
      return;
  }
}
