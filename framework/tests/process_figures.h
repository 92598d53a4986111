#pragma once
// What a process holds: its private memory, its working set and its GDI
// objects. For tests that bound what a window costs and for the tools that
// measure a running program.

#include <windows.h>

#include <cstddef>

namespace korvex::test {

struct ProcessFigures {
  std::size_t privateBytes = 0;
  std::size_t workingSet = 0;
  unsigned gdiObjects = 0;
};

// The figures of `process` (opened with PROCESS_QUERY_INFORMATION and
// PROCESS_VM_READ). Private bytes are the system's PrivateUsage, or
// PagefileUsage where only that is filled in (Wine: the process's anonymous
// resident memory). GDI objects are GetGuiResources' count or, where that
// answers nothing (Wine), the entries of the process's GDI handle table.
ProcessFigures FiguresOf(HANDLE process);

}  // namespace korvex::test
