/*
 * Draws the question whether to run the observed/expected routine, with its answer field prefilled
 * with 'n' and the list of files the routine writes, then edits that field and reads the answer.
 */
#include "stages/ratio_question.h"

#include <string_view>

#include "base/console.h"
#include "ui/answer_field.h"

namespace coword {
namespace {

// The answer field sits on the question's second row, just after its padded text.
constexpr int kFieldRow = 11;
constexpr int kFieldColumn = 52;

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

constexpr char kInitialAnswer = 'n';

}  // namespace

bool askForRatioRoutine() {
  Console& screen = console();
  screen.clearScreen();
  for (const PlacedText& line : kQuestion) screen.writeAt(line.row, 1, line.text);
  // The default answer is drawn in field colour before editing starts, so it shows while the
  // explanation is written.
  screen.writeColouredAt(kFieldRow, kFieldColumn, std::string_view(&kInitialAnswer, 1), Colour::Field);
  for (const PlacedText& line : kExplanation) screen.writeAt(line.row, 1, line.text);
  const char answer = editAnswerField(kFieldRow, kFieldColumn, kInitialAnswer);
  // Only n or N declines; y, a blank or any other character accepts.
  return answer != 'n' && answer != 'N';
}

}  // namespace coword
