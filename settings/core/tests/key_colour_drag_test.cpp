// Colouring keys by dragging: which keys a sequence of pointer events paints
// or clears, and which clicks stay clicks.

#include "settings/core/key_colour_drag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A Move carries both button states and the key under the pointer, or no key when the pointer is
// between keys. RightPress needs a key, and Click carries nothing.
struct Event {
  enum Kind { Move, RightPress, Click } kind;
  bool left = false, right = false;
  std::optional<int> key;
};

Event LeftMove(std::optional<int> key) { return {Event::Move, true, false, key}; }
Event RightMove(std::optional<int> key) { return {Event::Move, false, true, key}; }
Event FreeMove(std::optional<int> key) { return {Event::Move, false, false, key}; }
// The loop dereferences key for a RightPress, so this helper always supplies one.
Event Right(int key) { return {Event::RightPress, false, true, key}; }
Event Click() { return {Event::Click, false, false, std::nullopt}; }

// paints is the expected concatenation of every KeyPaint the events return, in order. The bool is
// true for a clear by the right button and false for a paint by the left.
struct Case {
  std::string name;
  std::vector<Event> events;
  std::vector<KeyPaint> paints;
  std::vector<bool> clicks;  // TakeClick's answers, in order
};

TEST(KeyColourDrag, SequencesOfPointerEvents) {
  const Case cases[] = {
      {"a press and release on one key is a click", {LeftMove(5), LeftMove(5), Click()}, {}, {true}},
      {"leaving the key paints it and every key passed, once each",
       {LeftMove(5), LeftMove(5), LeftMove(6), LeftMove(6), LeftMove(7)},
       {{5, false}, {6, false}, {7, false}},
       {}},
      {"a drag back to its start key ends without a click of its own",
       {LeftMove(5), LeftMove(6), LeftMove(5), Click()},
       {{5, false}, {6, false}, {5, false}},
       {false}},
      {"moving over no key between keys paints nothing there",
       {LeftMove(5), LeftMove(std::nullopt), LeftMove(9)},
       {{5, false}, {9, false}},
       {}},
      {"a drag that ended elsewhere leaves the next click a click",
       {LeftMove(5), LeftMove(6), FreeMove(8), LeftMove(8), Click()},
       {{5, false}, {6, false}},
       {true}},
      {"the key the pointer rested on starts the drag, also when the first move held is off it",
       {FreeMove(5), LeftMove(std::nullopt), LeftMove(6)},
       {{5, false}, {6, false}},
       {}},
      {"moves without a button paint nothing", {FreeMove(1), FreeMove(2), FreeMove(3)}, {}, {}},
      {"the right button clears the key it is pressed on and every key it passes",
       {Right(3), RightMove(3), RightMove(4), RightMove(std::nullopt), RightMove(10)},
       {{3, true}, {4, true}, {10, true}},
       {}},
      {"a right drag not begun on a key clears nothing", {RightMove(4), RightMove(5)}, {}, {}},
      {"letting the right button go ends the clearing",
       {Right(3), FreeMove(4), RightMove(5)},
       {{3, true}},
       {}},
  };
  // Each case gets a fresh CKeyColourDrag, so no drag or click state carries over from the case
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKeyColourDrag drag;
    std::vector<KeyPaint> paints;
    std::vector<bool> clicks;
    for (const Event& e : c.events) {
      std::vector<KeyPaint> now;
      // Moves and right presses return their own paints. A Click returns none and only records
      // TakeClick's answer, so now stays empty for it.
      if (e.kind == Event::Move) now = drag.Moved(e.left, e.right, e.key);
      else if (e.kind == Event::RightPress) now = drag.RightPressed(*e.key);
      else clicks.push_back(drag.TakeClick());
      // Appending each event's result keeps the paints in event order, which the comparison
      // against the case depends on.
      paints.insert(paints.end(), now.begin(), now.end());
    }
    EXPECT_EQ(paints, c.paints);
    EXPECT_EQ(clicks, c.clicks);
  }
}

}  // namespace
