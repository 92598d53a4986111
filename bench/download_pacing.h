#pragma once
// The two downloads whose time is nearly all protocol pauses, run against
// the virtual keyboard: the whole profile (reset, four macros, key map,
// lighting, per-key colours) and a lighting Apply of the per-key effect
// (lighting and 137 key colours). The figure that matters is how far the
// wall time exceeds the pauses the protocol mandates:
//   wall_ms      the download's wall-clock time with the given clock
//   mandated_ms  the sum of the pauses of the same download, taken from a run
//                against a clock that only records them
//   ratio        wall_ms / mandated_ms (goal: at most 1.01)
// Shared by the native benchmark and the program that measures under Wine.

#include <filesystem>
#include <string>

#include "service/clock.h"

namespace korvex::bench {

enum class DownloadKind { WholeProfile, LightingApply };

struct PacingFigures {
  double wallMs = 0;
  double mandatedMs = 0;
  double Ratio() const { return mandatedMs > 0 ? wallMs / mandatedMs : 0; }
};

const char* DownloadName(DownloadKind kind);

// Runs the download once with `clock` (the real one) after a run against a
// recording clock; `dataFolder` receives the macro files it needs. Aborts
// when the keyboard did not receive what was sent.
PacingFigures MeasureDownload(DownloadKind kind, IClock& clock, const std::filesystem::path& dataFolder);

}  // namespace korvex::bench
