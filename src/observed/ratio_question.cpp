/*
 * Draws the yes/no question and the explanation of the files the routine makes, then feeds console
 * keys to a one-character AnswerField until a key finishes editing. The field is redrawn after
 * every key that changes or toggles something, and "Ins" shows on row 0 while insert mode is on.
 * The final character decides through answerRunsRoutine.
 */
#include "observed/ratio_question.h"

#include <string_view>

#include "driver/console.h"

namespace coword {
namespace {

// The field sits on the question's second row, and the cursor is put back there after each redraw.
constexpr int kFieldRow = 11;
constexpr int kFieldColumn = 52;
constexpr int kInsertRow = 0;
constexpr int kInsertColumn = 60;

struct PlacedText {
  int row;
  std::string_view text;
};

constexpr PlacedText kQuestion[] = {
    {10, "Do you wish to perform an additional routine with "},
    {11, "the observed / expected values? (Y/N)             "},
};

constexpr PlacedText kExplanation[] = {
    {14, "If you type 'y', this routine generates the files:   "},
    {15, "   1. obsexp.dbf comparable to matrix.dbf (-> SPSS)  "},
    {16, "   2. coocc_oe.dat comparable to coocc.dat (-> Pajek)"},
    {17, "   3. cos_oe.dat comparable to cosine.dat (-> Pajek) "},
    {18, "   4. obsexp.txt comparable to matrix.txt (-> SPSS)  "},
};

void showField(Console& screen, char content) {
  screen.writeColouredAt(kFieldRow, kFieldColumn, std::string_view(&content, 1), Colour::Field);
  screen.moveCursor(kFieldRow, kFieldColumn);
}

}  // namespace

AnswerField::Effect AnswerField::press(const Key& key) {
  const int code = key.code;
  // A typed character fills the only position, so the field is full and left;
  // in insert mode it pushes the old one out, which ends the same way.
  if (keys::isPrintable(code)) {
    content_ = static_cast<char>(code);
    return Effect::Finished;
  }
  switch (code) {
    case keys::kEnter:
    case keys::kPageUp:
    case keys::kPageDown:
    case keys::ctrl('W'):
    case keys::kEndOfInput:
      return Effect::Finished;
    // Escape finishes with the answer reset to n, so leaving by Escape never runs the routine.
    case keys::kEscape:
      content_ = 'n';
      return Effect::Finished;
    // A blank is not n, so if Enter follows a clearing key, the routine runs.
    case keys::kDelete:
    case keys::ctrl('Y'):
    case keys::ctrl('T'):
      content_ = ' ';
      return Effect::Edited;
    // Ctrl+U puts back the starting n, and editing goes on.
    case keys::ctrl('U'):
      content_ = 'n';
      return Effect::Edited;
    case keys::kInsert:
      insertMode_ = !insertMode_;
      return Effect::InsertToggled;
    default:
      // One position, one field: moving within it or to another field changes
      // nothing.
      return Effect::Ignored;
  }
}

bool askForRatioRoutine() {
  Console& screen = console();
  screen.clearScreen();
  for (const PlacedText& line : kQuestion) screen.writeAt(line.row, 1, line.text);
  AnswerField field;
  // The cursor is moved back onto the field after the explanation lines are written below it.
  showField(screen, field.content());
  for (const PlacedText& line : kExplanation) screen.writeAt(line.row, 1, line.text);
  screen.moveCursor(kFieldRow, kFieldColumn);

  for (;;) {
    const AnswerField::Effect effect = field.press(screen.readKey());
    if (effect == AnswerField::Effect::InsertToggled) {
      screen.writeAt(kInsertRow, kInsertColumn, field.insertMode() ? "Ins" : "   ");
    }
    // Ignored keys skip the redraw; every other effect, the finishing key included, redraws so
    // that the final answer is on screen before returning.
    if (effect != AnswerField::Effect::Ignored) showField(screen, field.content());
    if (effect == AnswerField::Effect::Finished) break;
  }
  return answerRunsRoutine(field.content());
}

}  // namespace coword
