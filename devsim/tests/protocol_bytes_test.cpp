// The virtual keyboard against the command protocol as written down: every
// report below is spelled out byte by byte from the protocol's report
// catalogue and default key map, without the shared constants of keyboard/
// that the host and the model both use. A wrong constant there would pass
// every test that builds its reports from it; it cannot pass these. (The
// reports the keyboard must refuse are listed byte by byte in
// virtual_keyboard_test.cpp.)

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "devsim/virtual_keyboard.h"

namespace korvex::devsim {
namespace {

using Bytes = std::vector<uint8_t>;

// The factory key map, row by row, columns 0 to 22.
constexpr uint8_t kProtocolDefaultKeyMap[6][23] = {
    {0x00, 0x29, 0x00, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x00, 0x45, 0x46, 0x47, 0x48,
     0x00, 0x00, 0x00, 0x00},
    {0x00, 0x35, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0x00, 0x2A, 0x49, 0x4A, 0x4B,
     0x53, 0x54, 0x55, 0x56},
    {0x00, 0x2B, 0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12, 0x13, 0x2F, 0x30, 0x00, 0x31, 0x4C, 0x4D, 0x4E,
     0x5F, 0x60, 0x61, 0x57},
    {0x00, 0x39, 0x04, 0x16, 0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x33, 0x34, 0x32, 0x00, 0x28, 0x00, 0x00, 0x00,
     0x5C, 0x5D, 0x5E, 0x85},
    {0x00, 0xE1, 0x64, 0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10, 0x36, 0x37, 0x38, 0x87, 0x00, 0xE5, 0x00, 0x52, 0x00,
     0x59, 0x5A, 0x5B, 0x58},
    {0x00, 0xE0, 0xE3, 0xE2, 0x00, 0x00, 0x2C, 0x00, 0x00, 0xE6, 0xAC, 0x65, 0x00, 0xE4, 0x00, 0x00, 0x50, 0x51, 0x4F,
     0x62, 0x00, 0x63, 0x00},
};

class ProtocolBytesTest : public ::testing::Test {
 protected:
  bool Send(int usage, const Bytes& bytes) { return keyboard_.ReceiveReport(usage, bytes.data(), bytes.size()); }

  CVirtualKeyboard keyboard_{[] { return int64_t{0}; }};
};

TEST_F(ProtocolBytesTest, FactoryKeyMapIsTheProtocolsTable) {
  const KeyboardState state = keyboard_.State();
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 23; ++column)
      EXPECT_EQ(state.keymap[row * 23 + column], kProtocolDefaultKeyMap[row][column])
          << "row " << row << ", column " << column;
  // A key reports the code its matrix position holds: row 2, column 5 is R.
  const auto press = keyboard_.KeyEvent(2 * 23 + 5, true);
  ASSERT_TRUE(press.has_value());
  EXPECT_EQ((*press)[1], 2 * 23 + 5);
  EXPECT_EQ((*press)[3], 0x15);
}

TEST_F(ProtocolBytesTest, EveryReportKindTakesEffectFromItsLiteralBytes) {
  // Version query on usage 2, answered by the next read there.
  ASSERT_TRUE(Send(2, {0x07, 0x80, 0, 0, 0, 0, 0, 0}));
  std::array<uint8_t, 8> reply{};
  ASSERT_TRUE(keyboard_.ReadReport(2, reply.data(), reply.size()));
  EXPECT_EQ(reply, (std::array<uint8_t, 8>{0x07, 0x80, 0x01, 0x00, 0, 0, 0, 0}));

  EXPECT_TRUE(Send(2, {0x0A, 0x0F, 0, 0, 0, 0, 0, 0}));                 // reset
  EXPECT_TRUE(Send(2, {0x0A, 0x03, 0x01, 0, 0, 0, 0, 0}));              // begin
  EXPECT_TRUE(Send(2, {0x0A, 0x0A, 0x0D, 0x03, 0x02, 0x05, 0, 0}));     // lighting: effect 13, brightness 3, speed 2, mode 5
  EXPECT_TRUE(Send(2, {0x0A, 0x0B, 0x02, 0x04, 0x11, 0x22, 0x33, 0}));  // effect colour of position 2
  EXPECT_TRUE(Send(2, {0x0A, 0x0C, 0x01, 0x2E, 0x44, 0x55, 0x66, 0}));  // colour of position 1, matrix position 46

  // Key map: header on usage 2, chunks 1 to 23 of six bytes on usage 3.
  std::array<uint8_t, 138> keymap{};
  for (int k = 0; k < 138; ++k) keymap[k] = static_cast<uint8_t>(k ^ 0x5A);
  EXPECT_TRUE(Send(2, {0x0A, 0x04, 0x01, 0, 0, 0, 0, 0}));
  for (int n = 1; n <= 23; ++n) {
    Bytes chunk = {0x0B, static_cast<uint8_t>(n)};
    for (int i = 0; i < 6; ++i) chunk.push_back(keymap[6 * (n - 1) + i]);
    EXPECT_TRUE(Send(3, chunk)) << "key map chunk " << n;
  }

  // Macro for slot 42 (matrix position 41): header on usage 2, chunks 1 to
  // 41 of the 246-byte payload on usage 4 (repeat high byte first, then
  // three bytes per event).
  std::array<uint8_t, 246> payload{};
  for (int k = 0; k < 246; ++k) payload[k] = static_cast<uint8_t>(k * 7 + 1);
  EXPECT_TRUE(Send(2, {0x0A, 0x05, 0x01, 0x2A, 0x01, 0, 0, 0}));
  for (int n = 1; n <= 41; ++n) {
    Bytes chunk = {0x0C, static_cast<uint8_t>(n)};
    for (int i = 0; i < 6; ++i) chunk.push_back(payload[6 * (n - 1) + i]);
    EXPECT_TRUE(Send(4, chunk)) << "macro chunk " << n;
  }

  const KeyboardState state = keyboard_.State();
  EXPECT_EQ(state.errors, 0u);
  EXPECT_EQ(state.resets, 1u);
  EXPECT_EQ(state.begins, 1u);
  EXPECT_EQ(state.lighting.effect, 13);
  EXPECT_EQ(state.lighting.brightness, 3);
  EXPECT_EQ(state.lighting.speed, 2);
  EXPECT_EQ(state.lighting.colorType, 5);
  EXPECT_EQ(state.effectColors[2], (Rgb{0x11, 0x22, 0x33}));
  EXPECT_EQ(state.keyColors[1][46], (Rgb{0x44, 0x55, 0x66}));
  for (int k = 0; k < 138; ++k) EXPECT_EQ(state.keymap[k], keymap[k]) << "key map byte " << k;
  ASSERT_EQ(state.macros.count(42), 1u);
  const Macro& macro = state.macros.at(42);
  EXPECT_EQ(macro.repeat, payload[0] << 8 | payload[1]);
  for (int e : {0, 1, 79})
    EXPECT_EQ(macro.events[e], (MacroEvent{payload[2 + 3 * e], payload[3 + 3 * e], payload[4 + 3 * e]})) << e;
}

}  // namespace
}  // namespace korvex::devsim
