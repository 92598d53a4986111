#pragma once
// The name of a usage code, for a key that the assignment sends: the name of
// its virtual key in the user's layout, or, for the keyboard's own media
// codes, the name of the function the keyboard performs for them.

#include <cstdint>
#include <optional>
#include <string>

#include "settings/core/key_names.h"
#include "xml/xml_document.h"

// The function a key map code of the keyboard performs itself (play/pause,
// volume, browser back, ...); nothing for other codes. The code that makes a
// key report to the host (program start) is not one of them.
std::optional<int32_t> KeyboardFunctionOfUsage(uint32_t usage);

// The display name of `usage`: a media code's function text from `strings`,
// else the name of its virtual key (the table's virtual key when the layout
// has none for it); empty for 0 and for usages without a virtual key.
std::u16string UsageName(CKeyNames& names, CXmlDocument& strings, uint32_t usage);
