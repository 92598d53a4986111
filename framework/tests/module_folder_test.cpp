#include "framework/module_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The folder of this test program, from the platform.
fs::path ProgramFolder() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return fs::path(path).parent_path();
}

TEST(ModuleFolder, InAProgramItIsTheProgramsFolderWithItsSeparator) {
  EXPECT_EQ(korvex::ModuleFolder(), ProgramFolder() / L"");
  EXPECT_EQ(korvex::ModuleFolder().wstring().back(), L'\\');
}

// A library (the framework's test library) copied into a folder of the
// given name length: the framework inside it names that folder, whole.
class ModuleFolderOfALibrary : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ModuleFolderOfALibrary, IsTheLibrarysFolderWhateverItsLength) {
  korvex::testing::TempFolder temp("korvex-module-folder");
  fs::path folder = temp.Path();
  while (folder.wstring().size() < GetParam()) folder /= std::wstring(40, L'f');
  fs::create_directories(folder);
  const fs::path library = folder / L"framework_test_window.dll";
  fs::copy_file(ProgramFolder() / L"framework_test_window.dll", library);
  ASSERT_GT(library.wstring().size(), GetParam()) << "the library's own name";

  HMODULE module = LoadLibraryW(library.c_str());
  ASSERT_NE(module, nullptr) << "loaded from " << library.string();
  using FolderFn = size_t (*)(wchar_t*, size_t);
  auto moduleFolder = reinterpret_cast<FolderFn>(reinterpret_cast<void*>(GetProcAddress(module, "TestLibraryModuleFolder")));
  ASSERT_NE(moduleFolder, nullptr);
  std::vector<wchar_t> buffer(32768);
  const size_t length = moduleFolder(buffer.data(), buffer.size());
  FreeLibrary(module);
  EXPECT_EQ(std::wstring(buffer.data(), length), (folder / L"").wstring());
}

// Short, and longer than the 260 characters a fixed buffer of the platform's
// usual path size would cut.
INSTANTIATE_TEST_SUITE_P(Lengths, ModuleFolderOfALibrary, ::testing::Values(std::size_t{0}, std::size_t{300}));

}  // namespace
