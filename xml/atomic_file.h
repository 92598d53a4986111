#pragma once
// Whole-file replacement that never leaves a truncated file behind.
//
// The new contents go to a temporary file in the same folder, are forced to
// the disk (FlushFileBuffers, fsync) and the file is closed, with each step
// checked; only then is the temporary file moved over the old one in one
// step. A crash, a kill, a full disk or a failed flush leaves the previous
// file untouched, and after a power loss the file holds either the old or the
// whole new contents, never a renamed but empty one. The folder itself is not
// synced after the move: a crash just after it may bring back the previous,
// complete file, the same outcome as a crash just before the write.
//
// Another program holding the old file open (a virus scanner, an indexer)
// makes Windows refuse the move for a moment; a refused move is tried again,
// with short waits, for up to kMoveRetryBudget before the write fails.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// How long a refused move is tried again before the write reports failure.
inline constexpr std::chrono::milliseconds kMoveRetryBudget{1000};

enum class MoveResult { kMoved, kRefusedWhileOpen, kFailed };

// The steps of the final move that a test may stand in for: the move itself,
// the clock that measures the retry budget and the wait between attempts.
struct FileMoveSteps {
  std::function<MoveResult(const std::filesystem::path& from, const std::filesystem::path& to)> move;
  std::function<std::chrono::steady_clock::time_point()> now;
  std::function<void(std::chrono::milliseconds)> wait;
};

// MoveFileExW replacing the target and writing through (rename elsewhere),
// the steady clock and a real sleep.
const FileMoveSteps& SystemFileMoveSteps();

// Writes `bytes` as the complete new contents of `path`. On failure returns
// false, leaves any existing file unchanged, removes the temporary file and,
// when `error` is given, stores the operating system's message (first line).
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         std::u16string* error = nullptr);
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         std::u16string* error, const FileMoveSteps& steps);

// The operating system's text for its last file error, cut at the first line
// break (FormatMessage on Windows, strerror elsewhere).
std::u16string LastOsErrorMessage();

// Test hooks: when set, the next writes of the temporary file stop with a
// failure after this many bytes, as a full disk would (failAfterBytes), or
// fail when forcing the data to the disk, as a failing device would
// (failFlush).
struct FileWriteFaults {
  static inline std::optional<std::size_t> failAfterBytes;
  static inline bool failFlush = false;
};

}  // namespace korvex
