#pragma once
// One running copy of a program per logon: the first copy holds a named
// mutex for as long as it runs; a later copy finds the name taken.

#include <windows.h>

namespace korvex {

class CSingleInstance {
 public:
  CSingleInstance() = default;
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;
  ~CSingleInstance() { Release(); }

  // True when this copy is the first: it then holds `name` until Release.
  // False when another copy holds it; nothing is held then.
  bool Claim(const wchar_t* name);
  void Release();

 private:
  HANDLE mutex_ = nullptr;
};

}  // namespace korvex
