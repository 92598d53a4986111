#include "settings/core/macro_editor.h"

#include <algorithm>
#include <system_error>

#include "store/data_file_path.h"
#include "store/fixed_text.h"
#include "store/macro_file.h"
#include "store/number_text.h"

namespace {

// Upper case as the file system compares names: ASCII, Latin-1, basic Greek
// and Cyrillic (the scripts of the suite's languages that have case).
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

// A name Windows keeps as given inside one folder: one that can be a file
// name, and no trailing dot or space (which Windows drops).
bool IsValidMacroName(std::u16string_view name) {
  if (name.empty() || name.back() == u'.' || name.back() == u' ') return false;
  return korvex::CanBeFileName(name) && korvex::IsPlainFileName(name);
}

// Gives a file a name that differs from its own only in case. On a
// case-insensitive disk both names are one file: writing the new name would
// update the old file and deleting the old name would then remove it, and a
// direct rename may keep the old spelling. So the file goes through a
// temporary name; it is put back when the second step fails.
bool RenameCaseOnly(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::path temporary = from;
  temporary += u"~rename";
  std::error_code ec;
  std::filesystem::rename(from, temporary, ec);
  if (ec) return false;
  std::filesystem::rename(temporary, to, ec);
  if (!ec) return true;
  std::filesystem::rename(temporary, from, ec);
  return false;
}

}  // namespace

bool SameMacroName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::u16string NextMacroName(const std::vector<std::u16string>& names) {
  for (int n = 1;; ++n) {
    std::u16string candidate = u"Macro " + FormatDecimal(n);
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::u16string& name) { return SameMacroName(name, candidate); })) {
      return candidate;
    }
  }
}

int RenameMacroInKeys(tagPROFILE_DATA& profile, std::u16string_view from, std::u16string_view to) {
  int changed = 0;
  for (tagKEY_ASSIGN& key : profile.keys) {
    if (!SameMacroName(FixedTextView(key.MacroName), from)) continue;
    CopyFixedText(key.MacroName, to);
    ++changed;
  }
  return changed;
}

CMacroEditor::CMacroEditor(std::filesystem::path dataFolder, CKeyNames& names, IMillisecondCounter& clock,
                           IRecordingListener& listener, IMacroQuestions& questions)
    : dataFolder_(std::move(dataFolder)),
      questions_(questions),
      recorder_(events_, names, clock, listener),
      inlineEdit_(events_, names) {}

std::filesystem::path CMacroEditor::MacroFile(std::u16string_view name) const {
  std::filesystem::path path;
  korvex::BuildDataFilePath(dataFolder_, u"Macros", name, u".macro", {}, path);
  return path;
}

void CMacroEditor::RebuildNames() {
  // The file system may list the names in another order now: the index
  // follows the shown macro while it exists.
  const std::u16string shown = CurrentMacro();
  names_ = ListMacroFiles(dataFolder_);
  if (const int position = PositionOf(shown); !shown.empty() && position >= 0) current_ = position;
}

int CMacroEditor::PositionOf(std::u16string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (SameMacroName(names_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

std::u16string CMacroEditor::CurrentMacro() const {
  return current_ >= 0 && current_ < static_cast<int>(names_.size()) ? names_[current_] : std::u16string();
}

void CMacroEditor::ShowEmpty(std::u16string_view name) {
  inlineEdit_.Cancel();
  events_.Clear();
  name_ = name;
  repeatText_ = u"1";
}

void CMacroEditor::Open() {
  if (!dataFolder_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder_ / "Macros", ec);
  }
  RebuildNames();
  if (names_.empty()) {
    tagMACRO_DATA first{};
    first.Repeat = 1;
    CopyFixedText(first.MacroName, u"Macro 1");
    WriteMacroFile(dataFolder_, first, u"Macro 1", {}, 0);
    RebuildNames();
  }
  Load();
}

void CMacroEditor::Load() {
  current_ = std::clamp(current_, 0, std::max(0, static_cast<int>(names_.size()) - 1));
  const std::u16string name = CurrentMacro();
  if (name.empty()) {
    ShowEmpty(u"");
    return;
  }
  tagMACRO_DATA macro{};
  ReadMacroFile(dataFolder_, macro, name, {}, 0);
  inlineEdit_.Cancel();
  events_.Load(macro.events);
  name_ = name;
  repeatText_ = FormatDecimal(macro.Repeat);
}

bool CMacroEditor::ChooseMacro(int position) {
  recorder_.Stop();
  if (position < 0 || position >= static_cast<int>(names_.size())) return false;
  current_ = position;
  Load();
  return true;
}

MacroFileResult CMacroEditor::NewMacro() {
  recorder_.Stop();
  RebuildNames();
  const std::u16string name = NextMacroName(names_);
  tagMACRO_DATA macro{};
  macro.Repeat = 1;
  CopyFixedText(macro.MacroName, name);
  const bool written = WriteMacroFile(dataFolder_, macro, name, {}, 0);
  RebuildNames();
  if (!written) return MacroFileResult::WriteFailed;
  current_ = std::max(0, PositionOf(name));
  ShowEmpty(name);
  return MacroFileResult::Done;
}

MacroFileResult CMacroEditor::DeleteMacro() {
  recorder_.Stop();
  const std::u16string name = CurrentMacro();
  if (name.empty()) return MacroFileResult::NoMacro;
  if (names_.size() < 2) return MacroFileResult::LastMacro;
  if (!questions_.ConfirmDeleteMacro(name)) return MacroFileResult::Declined;
  // A file that is gone already counts as deleted.
  std::error_code ec;
  std::filesystem::remove(MacroFile(name), ec);
  RebuildNames();
  current_ = static_cast<int>(names_.size()) - 1;
  Load();
  return ec ? MacroFileResult::WriteFailed : MacroFileResult::Done;
}

MacroFileResult CMacroEditor::Save() {
  lastRename_.reset();
  const std::u16string old = CurrentMacro();
  if (old.empty()) {
    RebuildNames();
    return MacroFileResult::NoMacro;
  }
  const std::u16string name = name_.empty() ? old : name_;
  if (!IsValidMacroName(name)) return MacroFileResult::InvalidName;
  // The other editor may have changed the library since this one loaded.
  RebuildNames();
  const bool sameFile = SameMacroName(name, old);
  if (!sameFile && PositionOf(name) >= 0 && !questions_.ConfirmReplaceMacro(name)) return MacroFileResult::Declined;

  tagMACRO_DATA macro{};
  macro.Repeat = static_cast<uint16_t>(std::clamp<int32_t>(ParseDecimal(repeatText_), MACRO_REPEAT_MIN,
                                                             MACRO_REPEAT_MAX));
  CopyFixedText(macro.MacroName, name);
  events_.CopyTo(macro.events);

  std::error_code ec;
  bool ok = true;
  if (sameFile && name != old) {
    ok = RenameCaseOnly(MacroFile(old), MacroFile(name));
  }
  ok = ok && WriteMacroFile(dataFolder_, macro, name, {}, 0);
  if (ok && !sameFile) {
    std::filesystem::remove(MacroFile(old), ec);
    ok = !ec;
  }
  RebuildNames();
  const int position = PositionOf(ok ? name : old);
  if (position >= 0) current_ = position;
  if (!ok) return MacroFileResult::WriteFailed;
  if (name != old) lastRename_ = MacroRename{old, name};
  name_ = name;
  return MacroFileResult::Done;
}

void CMacroEditor::RecordButton() {
  inlineEdit_.Cancel();
  recorder_.RecordButton(name_.empty());
}

void CMacroEditor::SetName(std::u16string_view name) {
  size_t n = std::min(name.size(), MACRO_NAME_LIMIT);
  // Never keep the first half of a surrogate pair alone.
  if (n < name.size() && n > 0 && name[n - 1] >= 0xD800 && name[n - 1] <= 0xDBFF) --n;
  name_ = name.substr(0, n);
}

bool CMacroEditor::ValidateRepeat() {
  const int32_t value = ParseDecimal(repeatText_);
  std::u16string corrected = repeatText_;
  if (value > MACRO_REPEAT_MAX) corrected = FormatDecimal(MACRO_REPEAT_MAX);
  if (value < MACRO_REPEAT_MIN) corrected = u"1";
  const bool changed = corrected != repeatText_;
  repeatText_ = corrected;
  return changed;
}
