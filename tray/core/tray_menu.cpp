/*
 * Turns TrayTexts into the ordered menu lines and maps icon mouse messages to commands. Literal
 * doubles each ampersand of the profile name so it shows as text, while the open and exit texts
 * pass through unchanged, so an ampersand there still marks an access key.
 */
#include "tray/core/tray_menu.h"

namespace {

constexpr uint32_t kLeftButtonDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK

std::u16string Literal(std::u16string_view text) {
  std::u16string shown;
  for (char16_t c : text) {
    if (c == u'&') shown += u'&';
    shown += c;
  }
  return shown;
}

}  // namespace

std::vector<TrayMenuLine> BuildTrayMenu(const TrayTexts& texts) {
  using Kind = TrayMenuLine::Kind;
  std::vector<TrayMenuLine> lines;
  lines.push_back({Kind::kCommand, TrayCommand::kOpen, texts.open, true});
  // An empty profile text drops the inactive line, leaving three lines: open, separator, exit.
  if (!texts.currentProfile.empty())
    lines.push_back({Kind::kInactive, TrayCommand::kNone, Literal(texts.currentProfile), false});
  lines.push_back({Kind::kSeparator, TrayCommand::kNone, {}, false});
  lines.push_back({Kind::kCommand, TrayCommand::kExit, texts.exit, false});
  return lines;
}

TrayCommand CommandForIconClick(uint32_t mouseMessage) {
  return mouseMessage == kLeftButtonDoubleClick ? TrayCommand::kOpen : TrayCommand::kNone;
}
