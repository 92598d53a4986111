#include "framework/tests/process_figures.h"

#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <vector>

namespace korvex::test {
namespace {

// One entry of the GDI handle table that the system maps into every GUI
// process (its address is in the process environment block). The layout is
// the same on 64-bit Windows and Wine; a used entry has a type.
struct GdiHandleEntry {
  std::uint64_t object;
  std::uint16_t processId;
  std::uint16_t count;
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t user;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t kGdiHandleTableEntries = 0x10000;
constexpr std::size_t kPebGdiHandleTableOffset = 0xF8;  // 64-bit process environment block

unsigned CountGdiHandleTable(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic{};
  ULONG length = 0;
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), &length) != 0 ||
      !basic.PebBaseAddress)
    return 0;
  std::uint64_t table = 0;
  SIZE_T read = 0;
  const auto* peb = reinterpret_cast<const std::byte*>(basic.PebBaseAddress);
  if (!ReadProcessMemory(process, peb + kPebGdiHandleTableOffset, &table, sizeof(table), &read) || !table)
    return 0;
  std::vector<GdiHandleEntry> entries(kGdiHandleTableEntries);
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(table)), entries.data(),
                         entries.size() * sizeof(GdiHandleEntry), &read))
    return 0;
  unsigned used = 0;
  for (const GdiHandleEntry& entry : entries)
    if (entry.type != 0) ++used;
  return used;
}

}  // namespace

ProcessFigures FiguresOf(HANDLE process) {
  ProcessFigures figures;
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters))) {
    figures.privateBytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
    figures.workingSet = counters.WorkingSetSize;
  }
  figures.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
  if (figures.gdiObjects == 0) figures.gdiObjects = CountGdiHandleTable(process);
  return figures;
}

}  // namespace korvex::test
