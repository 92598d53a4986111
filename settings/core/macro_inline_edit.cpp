/*
 * Handles one in-place edit of an event row at a time. Start chooses a number edit or a key edit
 * from where the row was clicked and remembers the row and its event. KeyCaptured changes the
 * pending key while a key edit is open. Finish applies the edit through CMacroEvents only when the
 * row still holds the same event, and both Start and Finish close any edit that was open.
 */
#include "settings/core/macro_inline_edit.h"

#include "store/number_text.h"

namespace {

constexpr int kNumberLimit = 6;

// All three bytes must match, the press bit included.
bool SameEvent(const tagMACRO_EVENT& a, const tagMACRO_EVENT& b) {
  return a.attributeH == b.attributeH && a.attributeL == b.attributeL && a.map == b.map;
}

}  // namespace

CMacroInlineEdit::CMacroInlineEdit(CMacroEvents& events, CKeyNames& names) : events_(events), names_(names) {}

std::optional<InlineEditStart> CMacroInlineEdit::Start(int row, int x, int rowWidth) {
  open_.reset();
  if (!events_.ValidRow(row)) return std::nullopt;
  const tagMACRO_EVENT& event = events_.At(row);
  const MacroEventKind kind = KindOfMap(event.map);
  // With rowWidth 200, a click at x 101 edits the delay or distance of any row, while x 100 opens
  // a key edit, which only key and wait rows allow.
  if (x > rowWidth / 2) {
    open_ = OpenEdit{InlineEditKind::Number, row, event, 0};
    return InlineEditStart{InlineEditKind::Number, true, FormatDecimal(EventValue(event)), kNumberLimit};
  }
  if (kind != MacroEventKind::Key && kind != MacroEventKind::Wait) return std::nullopt;
  open_ = OpenEdit{InlineEditKind::Key, row, event, event.map};
  // A wait row opens with an empty key box.
  const std::u16string name = kind == MacroEventKind::Key ? names_.GetKeyName(names_.UsageToVirtualKey(event.map))
                                                          : std::u16string();
  return InlineEditStart{InlineEditKind::Key, false, name, 1};
}

std::optional<std::u16string> CMacroInlineEdit::KeyCaptured(uint32_t virtualKey) {
  if (!open_ || open_->kind != InlineEditKind::Key) return std::nullopt;
  const auto usage = static_cast<uint8_t>(names_.VirtualKeyToUsage(virtualKey));
  // A key without a usage code cannot be played; the box keeps its key.
  if (KindOfMap(usage) != MacroEventKind::Key) return std::nullopt;
  open_->usage = usage;
  return names_.GetKeyName(names_.UsageToVirtualKey(usage));
}

bool CMacroInlineEdit::Finish(std::u16string_view text) {
  if (!open_) return false;
  // The copy is taken before the reset, so the edit is closed whatever the outcome.
  const OpenEdit edit = *open_;
  open_.reset();
  // The row must still hold the event the edit began on.
  if (!events_.ValidRow(edit.row) || !SameEvent(events_.At(edit.row), edit.event)) return false;
  // Without a captured key the usage is the row's own map; for a wait row that is 0, which SetKey
  // refuses.
  if (edit.kind == InlineEditKind::Key) return events_.SetKey(edit.row, edit.usage);
  // An empty box is 0, which the row stores as 1.
  const int value = ParseDecimal(text);
  return KindOfMap(edit.event.map) == MacroEventKind::Movement ? events_.SetDistance(edit.row, value)
                                                               : events_.SetDelay(edit.row, value);
}
