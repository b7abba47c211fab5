// The alert box through which the failure handling asks the user: a framed
// box in the middle of the screen with the message and a row of options, or,
// on a screen too small for it, the same question as a line of text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

class ScreenConsole;

struct AlertLayout {
  std::vector<std::string> lines;  // the message lines shown
  int width = 0;                   // of the text area
  int top = 0, left = 0, bottom = 0, right = 0;
  struct Option {
    std::string text;
    int column = 0;  // of the blank before the text; the text follows it
  };
  int optionRow = 0;
  std::vector<Option> options;
};

// Splits a line longer than `preferred` at its last blank within the first
// preferred + 1 characters; a line without one may run to `maximum`, and beyond
// that breaks at its first blank after `preferred` or is cut at `maximum`.
std::vector<std::string> wrapAlertLine(std::string_view line, int preferred, int maximum);

// Where everything of the box stands on a screen of this size. The message is
// split into lines at each ";".
AlertLayout layoutAlert(std::string_view message, const std::vector<std::string>& options, int rows,
                        int columns);

// The box cannot be drawn on a screen of 4 or fewer rows or columns.
bool alertNeedsLineForm(int rows, int columns);

// Shows the question, waits for the answer and puts the screen back as it was.
// Returns the index of the chosen option, or none when the user pressed Esc.
// When input has ended the first option (Quit) is chosen.
std::optional<int> askAlert(ScreenConsole& console, std::string_view message,
                            const std::vector<std::string>& options);

}  // namespace coword
