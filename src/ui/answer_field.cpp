/*
 * Reads a one-character answer at a given screen position, redrawing the field after each editing
 * key and returning the character chosen.
 */
#include "ui/answer_field.h"

#include <string_view>

#include "base/console.h"

namespace coword {
namespace {

constexpr int kInsertRow = 0;
constexpr int kInsertColumn = 60;

// Leaves the cursor on the field so the user sees where the answer goes.
void show(int row, int column, char content) {
  console().writeColouredAt(row, column, std::string_view(&content, 1), Colour::Field);
  console().moveCursor(row, column);
}

}  // namespace

char editAnswerField(int row, int column, char initial) {
  char content = initial;
  bool inserting = false;
  show(row, column, content);
  for (;;) {
    const Key key = console().readKey();
    if (keys::isPrintable(key.code)) {
      show(row, column, static_cast<char>(key.code));
      return static_cast<char>(key.code);
    }
    switch (key.code) {
      case keys::kEnter:
      case keys::kEndOfInput:
      case keys::kPageUp:
      case keys::kPageDown:
      case keys::ctrl('W'): return content;
      // Esc redraws the initial content so the screen matches the returned value.
      case keys::kEscape: show(row, column, initial); return initial;
      case keys::kDelete:
      case keys::ctrl('Y'):
      case keys::ctrl('T'): content = ' '; break;
      case keys::ctrl('U'): content = initial; break;
      case keys::kInsert:
        inserting = !inserting;
        console().writeAt(kInsertRow, kInsertColumn, inserting ? "Ins" : "   ");
        break;
      default: break;
    }
    // Every key that does not return above redraws the field, so blanking and Ctrl+U show at once.
    show(row, column, content);
  }
}

}  // namespace coword
