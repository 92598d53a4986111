#pragma once
// The colour edit's text rules: which typed characters it takes and what
// colour component (0..255) its text stands for.

#include <optional>
#include <string_view>

namespace korvex::controls {

// Whether a typed `ch` reaches the edit holding `text`: "." and "/" never, a
// "-" only while the text has none; everything else is left to the edit
// control's own styles (digits only, length limit).
bool ColourEditAccepts(std::u16string_view text, char16_t ch);

// The colour component the text stands for: leading blanks are skipped, an
// optional sign and the digits that follow are read (text without digits
// reads as 0), and the number is clamped into 0..255 however long it is, so
// typed or pasted "-5" gives 0 and "300" or "99999999999" give 255. Nothing
// for empty or blank text: an edit the user has emptied is not a 0.
std::optional<int> ColourComponentFromText(std::u16string_view text);

}  // namespace korvex::controls
