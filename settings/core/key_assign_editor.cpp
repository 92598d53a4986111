#include "settings/core/key_assign_editor.h"

#include <algorithm>
#include <array>

#include "settings/core/file_name_text.h"
#include "settings/core/function_catalogue.h"
#include "settings/core/usage_names.h"
#include "store/fixed_text.h"

namespace {

// Keys whose presses never become a capture: volume mute, down and up, next
// and previous track, stop, play/pause, and 205.
constexpr std::array<uint32_t, 8> kIgnoredKeys = {173, 174, 175, 176, 177, 178, 179, 205};

// Mouse buttons as the hook reports them (button messages 513 to 520) and as
// virtual keys (left, right, cancel, middle, X buttons): no mouse button
// becomes a key, and the click on OK or a tab is no capture.
bool IsMouseInput(uint32_t code) { return (code >= 513 && code <= 520) || (code >= 1 && code <= 6 && code != 3); }

bool IsIgnoredKey(uint32_t virtualKey) {
  return std::find(kIgnoredKeys.begin(), kIgnoredKeys.end(), virtualKey) != kIgnoredKeys.end();
}

}  // namespace

CKeyAssignEditor::CKeyAssignEditor(CKeyNames& names, CXmlDocument& strings) : names_(names), strings_(strings) {}

bool CKeyAssignEditor::Open(const KeyAssignSource& source) {
  open_ = false;
  if (source.entry == nullptr) return false;
  source_ = source;
  working_ = *source.entry;
  lastInput_.reset();
  // Captions of the key edited before would describe another key.
  ClearCaptions();
  open_ = true;
  Refresh();
  return true;
}

void CKeyAssignEditor::ClearCaptions() {
  keyCaption_.clear();
  mediaCaption_.clear();
  programCaption_.clear();
}

void CKeyAssignEditor::Refresh() {
  if (working_.byBtnFun == FUNCTION_SINGLE_KEY) {
    ShowPage(KA_PAGE_SINGLEKEY);
    keyCaption_ = UsageName(names_, strings_, working_.byKeyNumber);
    return;
  }
  switch (working_.bySelFunc) {
    case KEY_CATEGORY_MACRO: ShowPage(KA_PAGE_MACRO); break;
    case KEY_CATEGORY_MEDIA:
      ShowPage(KA_PAGE_MEDIAKEY);
      mediaCaption_ = GetFunctionName(strings_, working_.byBtnFun);
      break;
    case KEY_CATEGORY_LAUNCH:
      ShowPage(KA_PAGE_LAUNCH);
      programCaption_ = FileNameOfPath(FixedTextView(working_.launch));
      break;
    default:
      ShowPage(KA_PAGE_SINGLEKEY);
      ClearCaptions();
      break;
  }
}

void CKeyAssignEditor::ShowPage(KeyAssignPage page) {
  if (!open_) return;
  page_ = page;
  switch (page) {
    case KA_PAGE_SINGLEKEY:
      if (working_.byKeyNumber != 0) working_.bySelFunc = KEY_CATEGORY_KEYBOARD;
      break;
    case KA_PAGE_MEDIAKEY:
      if (working_.byBtnFun != 0) working_.bySelFunc = KEY_CATEGORY_MEDIA;
      break;
    case KA_PAGE_LAUNCH:
      if (working_.launch[0] != 0) working_.bySelFunc = KEY_CATEGORY_LAUNCH;
      break;
    case KA_PAGE_MACRO: break;
  }
}

void CKeyAssignEditor::StoreKey(uint8_t usage) {
  working_.byKeyNumber = usage;
  working_.byBtnFun = FUNCTION_SINGLE_KEY;
  working_.bySelFunc = KEY_CATEGORY_KEYBOARD;
}

bool CKeyAssignEditor::HookInput(uint32_t virtualKey, uint32_t flags) {
  if (!CapturesKeys() || IsMouseInput(virtualKey) || IsIgnoredKey(virtualKey)) return false;
  const std::pair<uint32_t, uint32_t> input{virtualKey, flags};
  if (lastInput_ == input) return false;
  lastInput_ = input;
  if (flags & HOOK_FLAG_RELEASE) return false;
  const uint32_t usage = names_.VirtualKeyToUsage(virtualKey);
  // A key the usage table does not know would be stored as key 0, which
  // sends nothing: it is not captured.
  if (usage == 0 || usage > 0xFF) return false;
  keyCaption_ = names_.GetKeyName(virtualKey);
  StoreKey(static_cast<uint8_t>(usage));
  return true;
}

void CKeyAssignEditor::ChooseKey(uint8_t usage) {
  if (!open_ || usage == 0) return;
  keyCaption_ = UsageName(names_, strings_, usage);
  StoreKey(usage);
  // The next press of any key is a capture again, the last one included.
  lastInput_.reset();
}

bool CKeyAssignEditor::ChooseMediaFunction(int32_t code) {
  if (!open_ || std::find(MEDIA_MENU_FUNCTIONS.begin(), MEDIA_MENU_FUNCTIONS.end(), code) == MEDIA_MENU_FUNCTIONS.end())
    return false;
  mediaCaption_ = GetFunctionName(strings_, code);
  working_.byBtnFun = code;
  working_.bySelFunc = KEY_CATEGORY_MEDIA;
  return true;
}

bool CKeyAssignEditor::ChooseProgram(std::u16string_view path) {
  if (!open_ || path.empty() || path.size() >= std::size(working_.launch)) return false;
  programCaption_ = FileNameOfPath(path);
  working_.bySelFunc = KEY_CATEGORY_LAUNCH;
  working_.byBtnFun = FUNCTION_LAUNCH;
  CopyFixedText(working_.launch, path);
  return true;
}

bool CKeyAssignEditor::AssignMacro(std::u16string_view name) {
  if (!open_ || name.empty() || name.size() >= std::size(working_.MacroName)) return false;
  working_.bySelFunc = KEY_CATEGORY_MACRO;
  working_.byBtnFun = FUNCTION_MACRO;
  CopyFixedText(working_.MacroName, name);
  return true;
}

void CKeyAssignEditor::Reset() {
  if (!open_) return;
  ShowPage(KA_PAGE_SINGLEKEY);
  working_.byBtnFun = FUNCTION_NONE;
  working_.bySelFunc = KEY_CATEGORY_DEFAULT;
  ClearCaptions();
}

KeyAssignOutcome CKeyAssignEditor::Ok(int currentProfile) {
  if (!open_) return KeyAssignOutcome::NotOpen;
  open_ = false;
  if (currentProfile != source_.profile) return KeyAssignOutcome::ProfileChanged;
  *source_.entry = working_;
  return KeyAssignOutcome::Written;
}

void CKeyAssignEditor::Cancel() { open_ = false; }
