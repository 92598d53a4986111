/*
 * Tests when the framework registers and unregisters window classes: a class comes with the first
 * window of its kind and goes with the last, both in a library loaded at run time and in the
 * program itself. The library is reached only through its exports, bound by Library::Load, and its
 * window reports which loaded image its code runs from.
 */
#include "framework/window_class.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/window.h"

namespace korvex {
namespace {

// Must equal the message the library's window answers with its module handle.
constexpr UINT kWhoAreYou = WM_APP + 77;
constexpr const wchar_t* kLibrary = L"framework_test_window.dll";

bool ClassRegistered(HINSTANCE instance, const std::wstring& name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExW(instance, name.c_str(), &info) != 0;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// The library's exports.
struct Library {
  HMODULE module = nullptr;
  HWND (*createWindow)(HWND) = nullptr;
  void (*deleteWindow)() = nullptr;
  size_t (*classCount)() = nullptr;

  template <typename Function>
  bool Bind(Function& function, const char* name) {
    // GetProcAddress returns a generic function pointer; passing through void* converts it to the
    // export's exact type.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
  }
  bool Load() {
    module = LoadLibraryW(kLibrary);
    // False when the library or any of the three exports is missing.
    return module && Bind(createWindow, "TestLibraryCreateWindow") &&
           Bind(deleteWindow, "TestLibraryDeleteWindow") && Bind(classCount, "TestLibraryClassCount");
  }
};

TEST(WindowClass, ALibraryClassGoesWithItsLastWindowAndAtTheLatestWithTheLibrary) {
  // Three load-and-unload rounds show that each fresh load starts with no class and registers its
  // own again.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Library library;
    ASSERT_TRUE(library.Load());

    // A window deleted by the library: its class goes with it.
    HWND window = library.createWindow(nullptr);
    ASSERT_NE(window, nullptr);
    const std::wstring name = ClassOf(window);
    EXPECT_TRUE(ClassRegistered(library.module, name));
    EXPECT_EQ(library.classCount(), 1u);
    // The window runs the code of the library as it is loaded now.
    EXPECT_EQ(SendMessageW(window, kWhoAreYou, 0, 0), reinterpret_cast<LRESULT>(library.module));
    library.deleteWindow();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(ClassRegistered(library.module, name));
    EXPECT_EQ(library.classCount(), 0u);

    // A child window destroyed with the host's window: the library lets go
    // of its class when it is unloaded, at the latest.
    HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    HWND child = library.createWindow(host);
    ASSERT_NE(child, nullptr);
    // Destroying the host destroys the child, so the library's object no longer owns a live
    // window.
    DestroyWindow(host);
    EXPECT_FALSE(IsWindow(child));
    library.deleteWindow();
    HINSTANCE unloaded = library.module;
    ASSERT_TRUE(FreeLibrary(library.module));
    // Unless the library truly unloaded, the class check below would prove nothing.
    EXPECT_EQ(GetModuleHandleW(kLibrary), nullptr) << "the library stayed loaded";
    EXPECT_FALSE(ClassRegistered(unloaded, name));
  }
}

TEST(WindowClass, AProgramClassIsRegisteredAgainForItsNextWindow) {
  const size_t before = RegisteredWindowClassCount();
  std::wstring name;
  {
    CWindow window;
    ASSERT_TRUE(window.Create({CS_PARENTDC}, 0, L"short", WS_POPUP, {0, 0, 10, 10}, nullptr));
    name = ClassOf(window.Handle());
    EXPECT_EQ(RegisteredWindowClassCount(), before + 1);
  }
  // Once its only window is gone the class is unregistered from the program's instance, yet equal
  // parameters later give the same class name, registered anew.
  EXPECT_FALSE(ClassRegistered(GetModuleHandleW(nullptr), name));
  CWindow again;
  EXPECT_TRUE(again.Create({CS_PARENTDC}, 0, L"again", WS_POPUP, {0, 0, 10, 10}, nullptr));
  EXPECT_EQ(ClassOf(again.Handle()), name);
}

}  // namespace
}  // namespace korvex
