// The main of every unit test binary: GoogleTest's, plus one line for each
// skipped test, "[  SKIPPED ] Suite.Name: reason". GoogleTest's brief output
// only counts skipped tests; the line lets test.sh's summary name them.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class SkippedTestReporter final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& test) override {
    const ::testing::TestResult& result = *test.result();
    if (!result.Skipped()) return;
    std::string reason;
    for (int i = 0; i < result.total_part_count(); ++i)
      if (result.GetTestPartResult(i).skipped()) reason = result.GetTestPartResult(i).message();
    for (char& c : reason)
      if (c == '\n' || c == '\r') c = ' ';
    std::printf("[  SKIPPED ] %s.%s%s%s\n", test.test_suite_name(), test.name(), reason.empty() ? "" : ": ",
                reason.c_str());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SkippedTestReporter);
  return RUN_ALL_TESTS();
}
