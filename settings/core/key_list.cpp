#include "settings/core/key_list.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "keyboard/keyboard_layout.h"
#include "settings/core/usage_names.h"

namespace {

struct UsageRange {
  uint8_t first, last;
};

struct GroupUsages {
  KeyGroup group;
  std::initializer_list<UsageRange> ranges;
};

// The usages of each group in keyboard order. The keyboard's media codes are
// taken from the functions it performs itself (KeyboardFunctionOfUsage).
const GroupUsages kGroups[] = {
    {KeyGroup::Letters, {{4, 29}}},
    {KeyGroup::Digits, {{30, 39}}},
    {KeyGroup::Symbols, {{45, 49}, {51, 56}}},
    {KeyGroup::FunctionKeys, {{58, 69}, {104, 115}}},
    // Enter, Escape, Backspace, Tab, Space; Print Screen to Up; Application.
    {KeyGroup::EditingNavigation, {{40, 44}, {70, 82}, {101, 101}}},
    // Num Lock to keypad ., keypad comma.
    {KeyGroup::Keypad, {{83, 99}, {133, 133}}},
    // Caps Lock, left and right Control, Shift, Alt and Windows keys.
    {KeyGroup::Modifiers, {{57, 57}, {224, 231}}},
    // Non-US # and \, International 1 to 5, Language 1 and 2.
    {KeyGroup::International, {{50, 50}, {100, 100}, {135, 139}, {144, 145}}},
};

// Letter case folded for Latin, Greek and Cyrillic letters, enough to match
// key names typed in either case.
char16_t Fold(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  return c;
}

bool StartsWith(std::u16string_view name, std::u16string_view prefix) {
  if (name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Fold(name[i]) != Fold(prefix[i])) return false;
  }
  return true;
}

}  // namespace

void CKeyList::Build(CKeyNames& names, CXmlDocument& strings) {
  entries_.clear();
  ResetTypeAhead();
  auto add = [&](KeyGroup group, uint8_t usage) {
    std::u16string name = UsageName(names, strings, usage);
    if (!name.empty()) entries_.push_back({group, usage, std::move(name)});
  };
  for (const GroupUsages& group : kGroups) {
    const std::size_t first = entries_.size();
    for (const UsageRange& range : group.ranges) {
      for (int usage = range.first; usage <= range.last; ++usage) add(group.group, static_cast<uint8_t>(usage));
    }
    if (group.group == KeyGroup::Letters) {
      std::stable_sort(entries_.begin() + static_cast<std::ptrdiff_t>(first), entries_.end(),
                       [](const KeyListEntry& a, const KeyListEntry& b) { return a.name < b.name; });
    }
  }
  for (const keyboard::FunctionKeyCode& entry : keyboard::kFunctionKeyCodes) {
    if (KeyboardFunctionOfUsage(entry.code)) add(KeyGroup::Media, entry.code);
  }
}

int CKeyList::Find(uint8_t usage) const {
  auto entry = std::find_if(entries_.begin(), entries_.end(), [usage](const KeyListEntry& e) { return e.usage == usage; });
  return entry == entries_.end() ? -1 : static_cast<int>(entry - entries_.begin());
}

void CKeyList::ResetTypeAhead() {
  typed_.clear();
  current_ = -1;
}

int CKeyList::FirstMatch(std::u16string_view prefix, int from) const {
  const int count = static_cast<int>(entries_.size());
  for (int step = 0; step < count; ++step) {
    const int at = (from + step) % count;
    if (StartsWith(entries_[at].name, prefix)) return at;
  }
  return -1;
}

int CKeyList::TypeAhead(char16_t typed, uint32_t nowMs) {
  if (!typed_.empty() && nowMs - lastTypedMs_ > kTypeAheadPauseMs) typed_.clear();
  lastTypedMs_ = nowMs;
  typed_ += typed;
  const bool sameCharacter =
      typed_.size() > 1 && std::all_of(typed_.begin(), typed_.end(), [&](char16_t c) { return Fold(c) == Fold(typed); });
  int match = -1;
  if (sameCharacter) {
    // Pressing one letter again and again walks through the names starting
    // with it.
    match = FirstMatch(std::u16string_view(&typed, 1), current_ + 1);
  } else {
    match = FirstMatch(typed_, 0);
    if (match < 0 && typed_.size() > 1) {
      typed_.assign(1, typed);
      match = FirstMatch(typed_, 0);
    }
  }
  if (match >= 0) current_ = match;
  return match;
}
