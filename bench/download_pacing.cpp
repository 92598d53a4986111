/*
 * Measures how far a download's wall time exceeds the pauses its protocol mandates. Each
 * measurement writes the macro files and builds a stored config, then runs the same download twice
 * against a fresh virtual keyboard. The first run uses a fake clock whose total slept time becomes
 * the mandated figure. The second uses the caller's clock and is timed with steady_clock. Either
 * run aborts the process if the keyboard did not end up with what was sent.
 */
#include "bench/download_pacing.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "devsim/virtual_keyboard.h"
#include "service/keyboard_commands.h"
#include "service/profile_download.h"
#include "service/tests/devsim_hid_library.h"
#include "service/tests/fake_clock.h"
#include "service/usb_driver.h"
#include "store/fixed_text.h"
#include "store/macro_file.h"

namespace korvex::bench {

namespace {

// Gives the driver a desktop with no windows: every lookup returns 0 and every post fails.
class NoDesktop final : public IDesktop {
 public:
  WindowHandle FindTopLevelWindow(std::u16string_view) override { return 0; }
  WindowHandle FindChildWindow(WindowHandle, std::u16string_view) override { return 0; }
  bool PostWindowMessage(WindowHandle, uint32_t, uintptr_t, intptr_t) override { return false; }
};

// Position 1 with four macro keys (one file each, full length), a few other
// assignments and effect 19 with a colour for every key.
std::unique_ptr<tagCONFIG_DATA> MakeConfig(const std::filesystem::path& dataFolder) {
  std::filesystem::create_directories(dataFolder / "Macros");
  auto config = std::make_unique<tagCONFIG_DATA>();
  config->Profile = 1;
  tagPROFILE_DATA& profile = config->current;
  const int macroKeys[] = {0, 17, 58, 91};
  for (int k = 0; k < 4; ++k) {
    const std::u16string name = u"Macro" + std::u16string(1, static_cast<char16_t>(u'A' + k));
    tagMACRO_DATA macro{};
    macro.Repeat = static_cast<uint16_t>(k + 1);
    for (int e = 0; e < MACRO_EVENT_COUNT; ++e)
      macro.events[e] = {static_cast<uint8_t>(e & 1 ? 0x80 : 0), 20, static_cast<uint8_t>(4 + e % 26)};
    WriteMacroFile(dataFolder, macro, name, {}, 0);
    tagKEY_ASSIGN& key = profile.keys[macroKeys[k]];
    key.bySelFunc = 5;
    key.byBtnFun = 0x200;
    CopyFixedText(key.MacroName, name);
  }
  profile.keys[41].bySelFunc = 1;
  profile.keys[41].byBtnFun = 0x1D3;
  profile.lighting.byLightEffect = 19;
  profile.lighting.byLightBright = 4;
  profile.lighting.byLightSpeed = 2;
  // Each key gets a distinct colour: key 0 is 0x00102030 and key 5 is 0x00102035.
  for (int i = 0; i < KEY_COUNT; ++i) profile.colorSets[0].colors[i] = 0x00102030u + static_cast<uint32_t>(i);
  return config;
}

// Runs the download against a fresh virtual keyboard.
void RunDownload(DownloadKind kind, IClock& clock, devsim::Clock keyboardClock,
                 const std::filesystem::path& dataFolder, const tagCONFIG_DATA& stored) {
  devsim::CVirtualKeyboard keyboard(std::move(keyboardClock));
  NoDesktop desktop;
  std::unique_ptr<CUSBDriver> driver;
  // The callback dereferences `driver`, so it is valid only once the next line has assigned it.
  DevsimHidLibrary library(keyboard, [&driver](const usbwarden::DeviceState& s) { driver->OnMonitorEvent(s); });
  driver = std::make_unique<CUSBDriver>(library, desktop);
  driver->RegisterDevice();
  CKeyboardCommands commands(*driver, clock);
  CProfileDownloader downloader(commands, clock, dataFolder, nullptr);
  auto config = std::make_unique<tagCONFIG_DATA>();
  // `config` starts default-constructed; `reload` overwrites it with the stored profile.
  const auto reload = [&] { *config = stored; };
  if (kind == DownloadKind::WholeProfile) {
    downloader.DownloadProfile(*config, reload, true, true);
    if (keyboard.State().macros.size() != 4) std::abort();
  } else {
    downloader.DownloadLighting(*config, reload, 1);
    if (keyboard.State().lighting.effect != 19) std::abort();
  }
  if (keyboard.State().errors != 0) std::abort();
}

}  // namespace

const char* DownloadName(DownloadKind kind) {
  return kind == DownloadKind::WholeProfile ? "whole profile" : "lighting Apply, effect 19";
}

PacingFigures MeasureDownload(DownloadKind kind, IClock& clock, const std::filesystem::path& dataFolder) {
  const auto stored = MakeConfig(dataFolder);
  PacingFigures figures;
  FakeClock schedule;
  // The virtual keyboard reads time from the same fake clock the service sleeps on, so both sides
  // see one schedule.
  RunDownload(kind, schedule, [&schedule] { return static_cast<int64_t>(schedule.NowMs()); }, dataFolder, *stored);
  figures.mandatedMs = static_cast<double>(schedule.TotalSleptMs());

  // Timing starts only after the recording run, but it includes building the keyboard and driver
  // inside RunDownload.
  const auto start = std::chrono::steady_clock::now();
  RunDownload(kind, clock, devsim::SteadyClockMs, dataFolder, *stored);
  figures.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return figures;
}

}  // namespace korvex::bench
