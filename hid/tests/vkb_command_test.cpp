/*
 * Checks the KorvexVkb command language and its reply lines. ParseVkbCommand turns split words
 * into a VkbCommand or a one-line error string; FormatVkbCommand writes a command back as text
 * that SplitWords and ParseVkbCommand read to an equal value. NeedsRunningKeyboard separates verbs
 * that work on stored state from those that need a live keyboard, and FormatReply with ParseReply
 * carry a success or a failure as one JSON line.
 */
#include "hid/vkb_command.h"

#include <gtest/gtest.h>

#include "hid/vkb_protocol.h"

namespace korvex::hid {
namespace {

using Words = std::vector<std::string>;

// Every case is parsed and compared, then formatted, split and parsed again to the same command;
// "input" takes its bytes as one hex string or as separate two-digit words, upper or lower case.
TEST(VkbCommandTest, ParsesEveryCommandAndFormatsItBack) {
  struct Case {
    Words words;
    VkbCommand command;
  };
  const Case cases[] = {
      {{"plug"}, {VkbVerb::Plug, 0, {}}},
      {{"unplug"}, {VkbVerb::Unplug, 0, {}}},
      {{"profile", "3"}, {VkbVerb::Profile, 3, {}}},
      {{"effect", "0"}, {VkbVerb::Effect, 0, {}}},
      {{"direction", "1"}, {VkbVerb::Direction, 1, {}}},
      {{"brightness", "4"}, {VkbVerb::Brightness, 4, {}}},
      {{"press", "137"}, {VkbVerb::Press, 137, {}}},
      {{"special", "0"}, {VkbVerb::Special, 0, {}}},
      {{"input", "0d0302"}, {VkbVerb::Input, 0, {0x0D, 0x03, 0x02}}},
      {{"input", "0D", "03", "02"}, {VkbVerb::Input, 0, {0x0D, 0x03, 0x02}}},
      {{"state"}, {VkbVerb::State, 0, {}}},
      {{"log"}, {VkbVerb::Log, 0, {}}},
      {{"clear-log"}, {VkbVerb::ClearLog, 0, {}}},
      {{"reset"}, {VkbVerb::Reset, 0, {}}},
      {{"show"}, {VkbVerb::Show, 0, {}}},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseVkbCommand(c.words);
    ASSERT_TRUE(std::holds_alternative<VkbCommand>(parsed)) << c.words[0] << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<VkbCommand>(parsed), c.command) << c.words[0];
    const auto again = ParseVkbCommand(SplitWords(FormatVkbCommand(c.command)));
    EXPECT_EQ(std::get<VkbCommand>(again), c.command) << FormatVkbCommand(c.command);
  }
}

// Set against the accepted cases, these place the tops of the ranges: profile 3, brightness 4,
// press 137 and direction 1 are accepted, while 4, 5, 138 and 2 are refused; signs, padding,
// trailing letters, extra words and upper-case verbs are refused too.
TEST(VkbCommandTest, RejectsBadWordsWithAOneLineMessage) {
  const Words cases[] = {
      {},
      {"jump"},
      {"PLUG"},
      {"plug", "now"},
      {"profile"},
      {"profile", "4"},
      {"profile", "-1"},
      {"profile", "+1"},
      {"profile", "1x"},
      {"profile", " 1"},
      {"profile", "1", "2"},
      {"effect", "10"},
      {"direction", "2"},
      {"brightness", "5"},
      {"press", "138"},
      {"press", "99999999999999999999"},
      {"special", "2"},
      {"input"},
      {"input", "0"},
      {"input", "0g"},
      {"input", "0x0D"},
      {"input", std::string(130, 'a')},
  };
  for (const Words& words : cases) {
    const auto parsed = ParseVkbCommand(words);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << (words.empty() ? "(none)" : words[0]);
    const std::string& message = std::get<std::string>(parsed);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
  // 128 hex digits are 64 bytes and pass, while 130 digits (65 bytes) are refused above; an odd
  // digit count, a non-hex digit or a "0x" prefix is refused as well.
  EXPECT_TRUE(std::holds_alternative<VkbCommand>(ParseVkbCommand({"input", std::string(128, 'a')})))
      << "64 bytes is the largest report";
}

// Spaces, tabs, CR and LF all separate words; a blank line yields no words, which parse to the
// refused empty case.
TEST(VkbCommandTest, SplitsALineOnBlanks) {
  EXPECT_EQ(SplitWords("  press\t37 \r\n"), (Words{"press", "37"}));
  EXPECT_TRUE(SplitWords(" \r\n").empty());
}

TEST(VkbCommandTest, OnlyInspectionsWorkWithoutARunningKeyboard) {
  for (VkbVerb verb : {VkbVerb::State, VkbVerb::Log, VkbVerb::ClearLog, VkbVerb::Reset})
    EXPECT_FALSE(NeedsRunningKeyboard(verb));
  for (VkbVerb verb : {VkbVerb::Plug, VkbVerb::Unplug, VkbVerb::Press, VkbVerb::Input, VkbVerb::Profile})
    EXPECT_TRUE(NeedsRunningKeyboard(verb));
}

// A success's text is JSON written anew, so {"plugged": true} comes back without its space; a
// failure's text stays one line even with a 0xFF byte in it; an empty line, non-JSON, an array, a
// non-boolean "ok" or an object carrying only "ok" all parse as failures.
TEST(VkbProtocolTest, RepliesCarryAResultOrAnError) {
  const VkbOutcome success = ParseReply(FormatReply(VkbOutcome::Success(R"({"plugged": true})")));
  EXPECT_TRUE(success.ok);
  EXPECT_EQ(success.text, R"({"plugged":true})");

  const VkbOutcome failure = ParseReply(FormatReply(VkbOutcome::Failure("unknown command '\xff'")));
  EXPECT_FALSE(failure.ok);
  EXPECT_EQ(failure.text.find('\n'), std::string::npos);

  EXPECT_EQ(FormatReply(VkbOutcome::Success("[]")).back(), '\n') << "one line per reply";
  for (const char* garbage : {"", "not json", "[1]", R"({"ok": 1})", R"({"ok": true})", R"({"ok": false})"})
    EXPECT_FALSE(ParseReply(garbage).ok) << garbage;
}

}  // namespace
}  // namespace korvex::hid
