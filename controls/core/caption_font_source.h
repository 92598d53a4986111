#pragma once
// The caption font of skinned buttons as a string document names it.

#include <filesystem>
#include <string>

class CXmlDocument;

namespace korvex::controls {

struct CaptionFont {
  std::u16string face;  // empty: the platform's default face
  int height = 14;      // pixels
  friend bool operator==(const CaptionFont&, const CaptionFont&) = default;
};

// GLOBAL/FONT and GLOBAL/SIZE of `strings`, each only when not empty (a SIZE
// that is not a positive number keeps the default too). When the document
// holds no text yet, `fileWhenEmpty` is read into it first; a failed read
// leaves it empty, so the next call tries again.
CaptionFont ReadCaptionFont(CXmlDocument& strings, const std::filesystem::path& fileWhenEmpty,
                            const CaptionFont& defaults);

}  // namespace korvex::controls
