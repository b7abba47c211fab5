/*
 * Feeds a ScreenConsole from two key queues and gives it a display that keeps a copy of the screen
 * at each key wait. The base console owns both, and the derived console keeps plain pointers to
 * them.
 */
#include "ui/memory_console.h"

namespace coword {

void ScriptedKeys::typeNow(const std::vector<Key>& keys) {
  now_.insert(now_.end(), keys.begin(), keys.end());
}

void ScriptedKeys::typeLater(const std::vector<Key>& keys) {
  later_.insert(later_.end(), keys.begin(), keys.end());
}

std::optional<Key> ScriptedKeys::nextKey(bool wait) {
  // Keys typed now come first and need no wait; keys typed later come only to a waiting call.
  std::deque<Key>* from = !now_.empty() ? &now_ : (wait && !later_.empty() ? &later_ : nullptr);
  // With both queues empty, a wait returns end of input and a poll returns nothing.
  if (from == nullptr) return wait ? std::optional<Key>(Key{keys::kEndOfInput}) : std::nullopt;
  Key key = from->front();
  from->pop_front();
  return key;
}

std::vector<Key> keysOf(std::string_view text) {
  std::vector<Key> result;
  for (char byte : text) {
    switch (byte) {
      case '\r':
      // CR and LF each give an Enter, so "\r\n" gives two.
      case '\n':
        result.push_back(Key{keys::kEnter});
        break;
      default:
        result.push_back(Key{static_cast<unsigned char>(byte)});
    }
  }
  return result;
}

std::vector<Key> keysOf(std::initializer_list<int> codes) {
  std::vector<Key> result;
  for (int code : codes) result.push_back(Key{code});
  return result;
}

MemoryConsole::MemoryConsole(int rows, int columns)
    : MemoryConsole(rows, columns, new ScriptedKeys, new SnapshotDisplay) {}

MemoryConsole::MemoryConsole(int rows, int columns, ScriptedKeys* keys, SnapshotDisplay* display)
    : ScreenConsole(rows, columns, std::unique_ptr<KeySource>(keys),
                    std::unique_ptr<Display>(display)),
      keys_(keys),
      display_(display) {}

}  // namespace coword
