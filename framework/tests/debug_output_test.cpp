#include "framework/debug_output.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// Collects the lines that reach the debugger output while it lives.
// OutputDebugString hands its text to a debugger by raising an exception
// (DBG_PRINTEXCEPTION_C, the text in the system's code page) that the
// function catches itself when no debugger takes it; a vectored handler sees
// it first.
class DebugOutputCapture {
 public:
  DebugOutputCapture() : handler_(AddVectoredExceptionHandler(1, &Handler)) { current_ = this; }
  ~DebugOutputCapture() {
    RemoveVectoredExceptionHandler(handler_);
    current_ = nullptr;
  }
  const std::vector<std::wstring>& Lines() const { return lines_; }

 private:
  static LONG CALLBACK Handler(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (current_ && record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2) {
      const char* text = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
      const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
      std::wstring line(length > 0 ? length - 1 : 0, L'\0');
      MultiByteToWideChar(CP_ACP, 0, text, -1, line.data(), length);
      current_->lines_.push_back(line);
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }

  static inline DebugOutputCapture* current_ = nullptr;
  PVOID handler_;
  std::vector<std::wstring> lines_;
};

TEST(DebugOutput, FormatsWideStringsTheWindowsWay) {
  EXPECT_EQ(FormatWide(L"%s\\Beaconet.exe", L"C:\\Korvex"), L"C:\\Korvex\\Beaconet.exe");
  EXPECT_EQ(FormatWide(L"ID:0x%x,Length=0x%x,%d,%hs", 0xABu, 8u, -5, "narrow"),
            L"ID:0xab,Length=0x8,-5,narrow");
  EXPECT_EQ(FormatWide(L"Ключ %s", L"Профиль"), L"Ключ Профиль");
}

TEST(DebugOutput, PrintsTheFormattedLineToTheDebugger) {
  DebugOutputCapture capture;
  DebugPrint(L"%s\\Beaconet.exe: %d\n", L"C:\\Korvex", 5);
  EXPECT_EQ(capture.Lines(), std::vector<std::wstring>{L"C:\\Korvex\\Beaconet.exe: 5\n"});
}

TEST(DebugOutput, CutsOverlongLines) {
  std::wstring longText(5000, L'x');
  std::wstring line = FormatWide(L"%s!", longText.c_str());
  EXPECT_EQ(line.size(), 1023u);
  EXPECT_EQ(line, std::wstring(1023, L'x'));

  DebugOutputCapture capture;
  DebugPrint(L"%s\n", longText.c_str());  // must not overrun
  EXPECT_EQ(capture.Lines(), std::vector<std::wstring>{std::wstring(1023, L'x')});
}

}  // namespace
}  // namespace korvex
