// Whole-file replacement: a move refused while another program holds the
// file is tried again within the retry budget, and every failure leaves the
// previous file and no temporary file behind.

#include "xml/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using korvex::FileMoveSteps;
using korvex::MoveResult;
using korvex::testing::ReadFileBytes;
using korvex::testing::TempFolder;
using korvex::testing::WriteFileBytes;
using std::chrono::milliseconds;

// Lists what the folder holds, so a test can check that no temporary file was left beside the
// target.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// A clock that moves only when the code under test waits.
struct FakeClock {
  std::chrono::steady_clock::time_point time{};
  std::vector<milliseconds> waits;
};

FileMoveSteps StepsWith(FakeClock& clock,
                        std::function<MoveResult(const std::filesystem::path&, const std::filesystem::path&)> move) {
  // The lambdas capture the clock by reference, so the steps must not outlive it.
  return {std::move(move), [&clock] { return clock.time; },
          [&clock](milliseconds pause) {
            clock.waits.push_back(pause);
            // Advancing time only by each wait is what lets the retry budget run out.
            clock.time += pause;
          }};
}

milliseconds Total(const std::vector<milliseconds>& waits) {
  milliseconds sum{0};
  for (auto w : waits) sum += w;
  return sum;
}

struct RetryCase {
  const char* what;
  int refusals;         // moves refused while the file is held open, then...
  MoveResult finally;   // ...the answer to every later move
  bool replaced;
};

TEST(AtomicFile, RefusedMoveIsTriedAgainWithinTheBudget) {
  const RetryCase cases[] = {
      {"refused twice, then moved", 2, MoveResult::kMoved, true},
      {"refused for longer than the budget", 1000, MoveResult::kMoved, false},
      {"failed for another reason: no second try", 0, MoveResult::kFailed, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const auto path = folder / "file.txt";
    WriteFileBytes(path, "old");
    FakeClock clock;
    int attempts = 0;
    auto move = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
      EXPECT_TRUE(std::filesystem::exists(from));
      if (attempts++ < c.refusals) return MoveResult::kRefusedWhileOpen;
      if (c.finally == MoveResult::kMoved) std::filesystem::rename(from, to);
      return c.finally;
    };
    std::u16string error;
    EXPECT_EQ(korvex::ReplaceFileContents(path, "new", &error, StepsWith(clock, move)), c.replaced);
    EXPECT_EQ(ReadFileBytes(path), c.replaced ? "new" : "old");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"file.txt"});
    EXPECT_EQ(error.empty(), c.replaced);
    if (c.refusals == 2) {
      EXPECT_EQ(attempts, 3);
      // The first wait is 10 ms and doubles to 20 ms; the third attempt moves the file.
      EXPECT_EQ(clock.waits, (std::vector<milliseconds>{milliseconds(10), milliseconds(20)}));
    } else if (c.refusals > 0) {
      // Waits grow to a ceiling and stop exactly when the budget is spent.
      EXPECT_EQ(Total(clock.waits), korvex::kMoveRetryBudget);
      // Traced through MoveIntoPlace this is 13 waits summing to 1000 ms and 14 attempts.
      EXPECT_EQ(attempts, static_cast<int>(clock.waits.size()) + 1);
      ASSERT_FALSE(clock.waits.empty());
      EXPECT_LE(*std::max_element(clock.waits.begin(), clock.waits.end()), milliseconds(100));
      EXPECT_LT(attempts, 20);
    } else {
      // A plain failure is never retried.
      EXPECT_EQ(attempts, 1);
      EXPECT_TRUE(clock.waits.empty());
    }
  }
}

TEST(AtomicFile, FailedFlushLeavesThePreviousFile) {
  TempFolder folder;
  const auto path = folder / "file.txt";
  WriteFileBytes(path, "old");
  korvex::FileWriteFaults::failFlush = true;
  std::u16string error;
  const bool replaced = korvex::ReplaceFileContents(path, "new", &error);
  // The flag is static and shared, so it is cleared right after the call.
  korvex::FileWriteFaults::failFlush = false;
  EXPECT_FALSE(replaced);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"file.txt"});
}

#ifdef _WIN32
// The platform's own move, refused while another program holds the target
// without sharing its deletion, succeeds once that program lets go.
TEST(AtomicFile, MoveWaitsForAProgramThatHoldsTheFile) {
  TempFolder folder;
  const auto path = folder / "file.txt";
  WriteFileBytes(path, "old");
  // Sharing only reading, not deletion, makes MoveFileExW refuse to replace the file while this
  // handle is open.
  HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  FakeClock clock;
  // The real platform move runs, paced by the fake clock.
  FileMoveSteps steps = StepsWith(clock, korvex::SystemFileMoveSteps().move);
  steps.wait = [&](milliseconds pause) {
    clock.waits.push_back(pause);
    clock.time += pause;
    // The file is released during the second wait, so the third attempt succeeds and exactly two
    // waits are expected.
    if (clock.waits.size() == 2) {
      CloseHandle(holder);
      holder = INVALID_HANDLE_VALUE;
    }
  };
  EXPECT_TRUE(korvex::ReplaceFileContents(path, "new", nullptr, steps));
  // Closes the handle when the move never reached the second wait.
  if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
  EXPECT_EQ(clock.waits.size(), 2u);
  EXPECT_EQ(ReadFileBytes(path), "new");
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"file.txt"});
}
#endif

}  // namespace
