// A console that lives in memory: its screen is only a model and its keys come
// from lists the caller fills. For tests of anything that talks to the user:
//
//   MemoryConsole screen;             // 25 rows, 80 columns
//   screen.keys().typeLater(keysOf("y"));
//   {
//     const ScopedRunServices onScreen([&](RunServices& s) { s.console = &screen; });
//     ... the code under test ...
//   }
//   EXPECT_EQ(screen.screen().rowText(11).substr(52, 1), "y");
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "ui/screen_console.h"

namespace coword {

// Keys typed in advance. Keys typed "now" are there at once, so a poll during
// computation finds them; keys typed "later" come only when the program waits
// for a key. When both lists are used up, input has ended.
class ScriptedKeys : public KeySource {
 public:
  void typeNow(const std::vector<Key>& keys);
  void typeLater(const std::vector<Key>& keys);
  std::optional<Key> nextKey(bool wait) override;
  bool usedUp() const { return now_.empty() && later_.empty(); }

 private:
  std::deque<Key> now_;
  std::deque<Key> later_;
};

// The keys of a text, one per byte: CR and LF as Enter, every other byte as
// the key of that code (8 is Backspace, 27 Esc).
std::vector<Key> keysOf(std::string_view text);
// Keys by code (keys::kRight, keys::kAltC, ...).
std::vector<Key> keysOf(std::initializer_list<int> codes);

// Keeps a copy of the screen each time the program waits for a key, so a test
// can look at a question while it was asked.
class SnapshotDisplay : public Display {
 public:
  void update(Screen& screen) override { screen.takeBells(); }
  void waitingForKey(const Screen& screen) override { snapshots_.push_back(screen); }
  const std::vector<Screen>& snapshots() const { return snapshots_; }

 private:
  std::vector<Screen> snapshots_;
};

class MemoryConsole : public ScreenConsole {
 public:
  explicit MemoryConsole(int rows = 25, int columns = 80);
  ScriptedKeys& keys() { return *keys_; }
  // The screen at every wait for a key so far, oldest first.
  const std::vector<Screen>& screensAtWaits() const { return display_->snapshots(); }

 private:
  // Takes ownership of both.
  MemoryConsole(int rows, int columns, ScriptedKeys* keys, SnapshotDisplay* display);
  ScriptedKeys* keys_;
  SnapshotDisplay* display_;
};

}  // namespace coword
