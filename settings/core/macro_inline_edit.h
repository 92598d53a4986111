#pragma once
// CMacroInlineEdit: the one inline edit of an event row at a time. A double
// click on the right half of a row edits its delay (a movement row: its
// distance) as a number; on the left half of a key or wait row it captures
// another key. The edit belongs to its row: a done message after the row
// has gone (Clear, another macro, a deletion) changes nothing.
//
// The editor window shows the edit box where Start says and forwards the
// captured keys and the box's final text here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/core/key_names.h"
#include "settings/core/macro_events.h"

enum class InlineEditKind { Number, Key };

struct InlineEditStart {
  InlineEditKind kind;
  bool rightHalf;       // the box covers the row's right half, else its left half
  std::u16string text;  // the text the box starts with
  int characterLimit;   // 6 for numbers, 1 for keys
};

class CMacroInlineEdit {
 public:
  // Both outlive this object.
  CMacroInlineEdit(CMacroEvents& events, CKeyNames& names);

  // A double click on `row` at `x` (the list's client coordinates) of a row
  // `rowWidth` pixels wide. An edit that is open is dropped first. Nothing
  // starts on a row that does not exist, nor on the left half of a mouse or
  // movement row.
  std::optional<InlineEditStart> Start(int row, int x, int rowWidth);
  // A key the hook reported while a key is captured: the box's new text.
  std::optional<std::u16string> KeyCaptured(uint32_t virtualKey);
  // The box ended with its text (Enter or focus loss): the number or the
  // captured key goes into the row. False when nothing changed.
  bool Finish(std::u16string_view text);
  // Escape, or the edit's row going away: nothing changes.
  void Cancel() { open_.reset(); }
  bool IsOpen() const { return open_.has_value(); }

 private:
  struct OpenEdit {
    InlineEditKind kind;
    int row;
    tagMACRO_EVENT event;  // the row's event when the edit began
    uint8_t usage;         // the key captured so far
  };

  CMacroEvents& events_;
  CKeyNames& names_;
  std::optional<OpenEdit> open_;
};
