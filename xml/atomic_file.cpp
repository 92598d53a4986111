/*
 * Replaces a file's contents by writing a uniquely named temporary file beside it, forcing that
 * file to the disk and then moving it over the target, with one platform section for Win32 and one
 * for POSIX. ReplaceFileContents drives the sequence: TemporarySibling names the file,
 * WriteTemporary writes, flushes and closes it, MoveIntoPlace moves it through the FileMoveSteps
 * it is given, and on any failure the temporary file is removed. WritableBytes and the
 * FileWriteFaults statics let tests stop a write short or fail the flush. LastOsErrorMessage reads
 * the platform's error code and sets it back afterwards.
 */
#include "xml/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <thread>
#endif

namespace korvex {
namespace {

// The first wait after a refused move, and the longest: the waits double in
// between, so a brief hold costs little and a long one few attempts.
constexpr std::chrono::milliseconds kFirstMovePause{10};
constexpr std::chrono::milliseconds kLongestMovePause{100};

// Keeps only the text before the first CR or LF; text with neither comes back whole.
std::u16string FirstLine(std::u16string text) {
  auto cut = text.find_first_of(u"\r\n");
  if (cut != std::u16string::npos) text.resize(cut);
  return text;
}

std::filesystem::path TemporarySibling(const std::filesystem::path& path) {
  // The process id separates processes and the shared atomic counter separates calls within one
  // process, including calls from different threads; for example "config.ini" in process 4120 on
  // its first call becomes ".~config.ini4120.0.tmp" in the same folder.
  static std::atomic<unsigned> counter{0};
#ifdef _WIN32
  unsigned long pid = GetCurrentProcessId();
#else
  unsigned long pid = static_cast<unsigned long>(getpid());
#endif
  auto name = path.filename().native();
  auto suffix = std::to_string(pid) + "." + std::to_string(counter++) + ".tmp";
  // The native string type is wide on Windows and narrow elsewhere, so the ASCII suffix is copied
  // char by char into whichever it is.
  name += decltype(name)(suffix.begin(), suffix.end());
  auto tmp = path;
  tmp.replace_filename(std::filesystem::path(u".~").native() + name);
  return tmp;
}

// How many bytes the next write may take: all that remain, unless the test
// hook stops the file short.
std::size_t WritableBytes(std::size_t done, std::size_t remaining) {
  if (!FileWriteFaults::failAfterBytes) return remaining;
  std::size_t limit = *FileWriteFaults::failAfterBytes;
  // With a limit of 5, done 3 and 10 remaining the write may take 2 bytes; once done reaches 5 it
  // gets 0, which WriteTemporary reports as a full disk.
  return done >= limit ? 0 : std::min(remaining, limit - done);
}

// Moves `from` over `to`, trying again while the move is refused because the
// target is held open, until the retry budget is spent.
bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                   const FileMoveSteps& steps, std::u16string* error) {
  const auto start = steps.now();
  auto pause = kFirstMovePause;
  for (;;) {
    MoveResult result = steps.move(from, to);
    if (result == MoveResult::kMoved) return true;
    // The reason is read right after the failed move, before the clock or a wait can change the
    // error code.
    std::u16string reason = LastOsErrorMessage();
    auto left = kMoveRetryBudget - std::chrono::duration_cast<std::chrono::milliseconds>(steps.now() - start);
    // A plain failure ends at once; only a refusal is retried, and only while budget remains.
    if (result == MoveResult::kFailed || left <= std::chrono::milliseconds::zero()) {
      if (error) *error = std::move(reason);
      return false;
    }
    // With a 1000 ms budget the waits run 10, 20, 40, 80, then 100 eight times, then 50, so the
    // last wait ends exactly when the budget is spent and the next refusal fails.
    steps.wait(std::min(pause, left));
    pause = std::min(pause * 2, kLongestMovePause);
  }
}

}  // namespace

#ifdef _WIN32

std::u16string LastOsErrorMessage() {
  DWORD code = GetLastError();
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string text;
  // wchar_t is 16 bits on Windows, so the buffer's characters are reused as char16_t directly.
  if (n && buffer) text.assign(reinterpret_cast<const char16_t*>(buffer), n);
  if (buffer) LocalFree(buffer);
  // When the system has no text for the code, the message falls back to "error" and the number.
  if (text.empty()) {
    auto s = "error " + std::to_string(code);
    text.assign(s.begin(), s.end());
  }
  // FormatMessageW and LocalFree may overwrite the last error, so the original code is restored
  // for any later reader.
  SetLastError(code);
  return FirstLine(std::move(text));
}

namespace {

// Creates `tmp` holding `bytes`, flushed to the disk and closed.
bool WriteTemporary(const std::filesystem::path& tmp, std::string_view bytes, std::u16string* error) {
  // No sharing and CREATE_ALWAYS: a leftover temporary file of the same name is truncated.
  HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (error) *error = LastOsErrorMessage();
    return false;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    // Each write takes at most 1 MiB, which keeps the length within a DWORD.
    std::size_t want = std::min<std::size_t>(WritableBytes(done, bytes.size() - done), 1 << 20);
    DWORD wrote = 0;
    // Gives the stop requested by the test hook the error message of a real full disk.
    if (want == 0) SetLastError(ERROR_DISK_FULL);
    ok = want != 0 && WriteFile(h, bytes.data() + done, static_cast<DWORD>(want), &wrote, nullptr);
    done += wrote;
  }
  if (ok && FileWriteFaults::failFlush) {
    SetLastError(ERROR_IO_DEVICE);
    ok = false;
  }
  // The flush runs only when every write succeeded, so a failed write keeps its own error code.
  ok = ok && FlushFileBuffers(h);
  if (!ok && error) *error = LastOsErrorMessage();
  // The handle is closed on every path; a close failure is reported only when nothing failed
  // before it, so the first error's message is kept.
  if (!CloseHandle(h) && ok) {
    ok = false;
    if (error) *error = LastOsErrorMessage();
  }
  return ok;
}

MoveResult SystemMove(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Replaces an existing target, and write-through makes the call return only once the move has
  // reached the disk.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return MoveResult::kMoved;
  // These three errors are treated as the target being held by another program and are retried by
  // MoveIntoPlace; any other error fails at once.
  switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return MoveResult::kRefusedWhileOpen;
    default:
      return MoveResult::kFailed;
  }
}

// Runs only on failure paths; its own result is ignored.
void RemoveTemporary(const std::filesystem::path& tmp) { DeleteFileW(tmp.c_str()); }

void Pause(std::chrono::milliseconds pause) { Sleep(static_cast<DWORD>(pause.count())); }

}  // namespace

#else

std::u16string LastOsErrorMessage() {
  int code = errno;
  const char* s = std::strerror(code);
  std::string narrow = s ? s : "unknown error";
  // strerror may change errno, so the caller's code is restored.
  errno = code;
  return FirstLine(std::u16string(narrow.begin(), narrow.end()));
}

namespace {

// Creates `tmp` holding `bytes`, synced to the disk and closed.
bool WriteTemporary(const std::filesystem::path& tmp, std::string_view bytes, std::u16string* error) {
  // O_TRUNC empties a leftover temporary file of the same name, and O_CLOEXEC keeps the descriptor
  // out of child processes.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = LastOsErrorMessage();
    return false;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    std::size_t want = WritableBytes(done, bytes.size() - done);
    if (want == 0) {
      errno = ENOSPC;
      ok = false;
      break;
    }
    ssize_t wrote = ::write(fd, bytes.data() + done, want);
    // A write interrupted before writing anything is simply tried again.
    if (wrote < 0 && errno == EINTR) continue;
    ok = wrote >= 0;
    // A partial write advances `done` and the loop writes the rest.
    if (ok) done += static_cast<std::size_t>(wrote);
  }
  if (ok && FileWriteFaults::failFlush) {
    errno = EIO;
    ok = false;
  }
  ok = ok && ::fsync(fd) == 0;
  if (!ok && error) *error = LastOsErrorMessage();
  // The descriptor is closed on every path; a close failure counts only when all before it
  // succeeded.
  if (::close(fd) != 0 && ok) {
    ok = false;
    if (error) *error = LastOsErrorMessage();
  }
  return ok;
}

MoveResult SystemMove(const std::filesystem::path& from, const std::filesystem::path& to) {
  // rename() is never refused because another program has the target open.
  return ::rename(from.c_str(), to.c_str()) == 0 ? MoveResult::kMoved : MoveResult::kFailed;
}

void RemoveTemporary(const std::filesystem::path& tmp) { ::unlink(tmp.c_str()); }

void Pause(std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }

}  // namespace

#endif

const FileMoveSteps& SystemFileMoveSteps() {
  // Built once on first use and shared by every later call.
  static const FileMoveSteps steps{
      SystemMove,
      [] { return std::chrono::steady_clock::now(); },
      // Back-off between attempts while another program holds the file.
      Pause,
  };
  return steps;
}

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         std::u16string* error) {
  return ReplaceFileContents(path, bytes, error, SystemFileMoveSteps());
}

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         std::u16string* error, const FileMoveSteps& steps) {
  auto tmp = TemporarySibling(path);
  // The move is attempted only after the temporary file is fully written, flushed and closed.
  if (WriteTemporary(tmp, bytes, error) && MoveIntoPlace(tmp, path, steps, error)) return true;
  // Reached after a failed write or a failed move; after a successful move the temporary name no
  // longer exists.
  RemoveTemporary(tmp);
  return false;
}

}  // namespace korvex
