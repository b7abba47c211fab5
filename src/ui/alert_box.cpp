/*
 * Asks the user to pick one of several options, either in a framed box over the middle of the
 * screen or, on a tiny screen, as a line of text. layoutAlert works out every position of the box
 * from the message, the options and the screen size. askInBox saves the covered region through
 * BoxGuard, draws the frame, lines and options, then passes each key through effectOf until a
 * choice or Esc. The selected index is the only state kept between keys, and it starts on the
 * first option. askInLine answers only to letters, Esc and end of input.
 */
#include "ui/alert_box.h"

#include <algorithm>
#include <cctype>

#include "base/key.h"
#include "ui/screen_console.h"

namespace coword {
namespace {

// Every ";" starts a new part, so "a;;b" gives "a", "" and "b", a trailing ";" gives an empty last
// part, and empty text gives one empty part.
std::vector<std::string> splitAtSemicolons(std::string_view text) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t semicolon = text.find(';');
    parts.emplace_back(text.substr(0, semicolon));
    if (semicolon == std::string_view::npos) return parts;
    text.remove_prefix(semicolon + 1);
  }
}

int length(const std::string& text) {
  return static_cast<int>(text.size());
}

// Codes of 128 and up become tolower(0), so they never equal a letter.
char lowerAscii(int code) {
  return static_cast<char>(std::tolower(code < 128 ? code : 0));
}

// The option whose text starts with the typed letter, ignoring case.
std::optional<int> optionByLetter(const std::vector<std::string>& options, int code) {
  // The first matching option wins when several start with the same letter; empty options never
  // match.
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (!options[i].empty() && code < 128 && lowerAscii(options[i][0]) == lowerAscii(code)) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

// What a key does to the box: choose an option, leave without a choice, or
// move the selection (and keep waiting).
struct KeyEffect {
  enum Kind { Choose, Leave, Select, Ignore } kind = Ignore;
  int option = 0;
};

// The fixed keys are tested first, so the blank always chooses the current selection and never
// picks an option by its letter; only after them does another printable key choose the option
// starting with that letter. End of input picks option 0 whatever is selected.
KeyEffect effectOf(const Key& key, const AlertLayout& layout, int selected) {
  const int count = static_cast<int>(layout.options.size());
  switch (key.code) {
    case keys::kEnter:
    case ' ':
      return {KeyEffect::Choose, selected};
    case keys::kEscape:
      return {KeyEffect::Leave, 0};
    case keys::kEndOfInput:
      return {KeyEffect::Choose, 0};
    case keys::kRight:
    case keys::kTab:
      // Arrows and tabs wrap around: with three options, Right from 2 gives 0 and Left from 0
      // gives (0 + 3 - 1) % 3 = 2.
      return {KeyEffect::Select, (selected + 1) % count};
    case keys::kLeft:
    case keys::kShiftTab:
      return {KeyEffect::Select, (selected + count - 1) % count};
    case keys::kMouseClick:
      for (int i = 0; i < count; ++i) {
        const AlertLayout::Option& option = layout.options[static_cast<std::size_t>(i)];
        // option.column is the blank before the text, so only the text columns count: for column
        // 10 and "Quit", clicks at columns 11 to 14 choose it, and a click anywhere else is
        // ignored.
        const bool onText = key.row == layout.optionRow && key.column > option.column &&
                            key.column <= option.column + length(option.text);
        if (onText) return {KeyEffect::Choose, i};
      }
      return {};
    default:
      break;
  }
  if (!keys::isPrintable(key.code)) return {};
  std::vector<std::string> texts;
  for (const AlertLayout::Option& option : layout.options) texts.push_back(option.text);
  const std::optional<int> byLetter = optionByLetter(texts, key.code);
  return byLetter ? KeyEffect{KeyEffect::Choose, *byLetter} : KeyEffect{};
}

// Fills the whole rectangle, the interior with blanks, so nothing of the screen below shows
// through; each cell carries both a plain character and a glyph for its frame piece.
void drawFrame(Screen& screen, const AlertLayout& layout) {
  const auto piece = [](char character, Glyph glyph) {
    return Cell{character, Colour::AlertBox, glyph};
  };
  for (int r = layout.top; r <= layout.bottom; ++r) {
    for (int c = layout.left; c <= layout.right; ++c) {
      const bool topOrBottom = r == layout.top || r == layout.bottom;
      const bool side = c == layout.left || c == layout.right;
      Cell cell = piece(' ', Glyph::Text);
      if (topOrBottom && side) {
        const bool top = r == layout.top;
        const bool left = c == layout.left;
        cell = piece('+', top ? (left ? Glyph::TopLeft : Glyph::TopRight)
                              : (left ? Glyph::BottomLeft : Glyph::BottomRight));
      } else if (topOrBottom) {
        cell = piece('-', Glyph::Horizontal);
      } else if (side) {
        cell = piece('|', Glyph::Vertical);
      }
      screen.put(r, c, cell);
    }
  }
}

void drawOptions(Screen& screen, const AlertLayout& layout, int selected) {
  for (std::size_t i = 0; i < layout.options.size(); ++i) {
    const AlertLayout::Option& option = layout.options[i];
    const Colour colour =
        static_cast<int>(i) == selected ? Colour::AlertSelected : Colour::AlertBox;
    // Each option is drawn as " text " from its column; all options are redrawn so the previous
    // selection loses its highlight colour.
    screen.writeAt(layout.optionRow, option.column, " " + option.text + " ", colour);
  }
}

void drawBox(Screen& screen, const AlertLayout& layout) {
  drawFrame(screen, layout);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    // Text starts at left + 2, after the frame and one blank, and is centred in width with any odd
    // column going to the left: width 17 and length 9 give left + 2 + 4.
    const int column = layout.left + 2 + (layout.width - length(line) + 1) / 2;
    screen.writeAt(layout.top + 1 + static_cast<int>(i), column, line, Colour::AlertBox);
  }
}

// Puts the screen under the box, the cursor and the mouse back however the
// question ends, a cancel key included.
class BoxGuard {
 public:
  // The region is saved in the initializer, before askInBox draws anything over it.
  BoxGuard(ScreenConsole& console, const AlertLayout& layout)
      : console_(console),
        saved_(console.screen().save(layout.top, layout.left, layout.bottom, layout.right)) {
    console_.screen().setCursorVisible(false);
    console_.display().reportMouse(true);
  }
  ~BoxGuard() {
    // Runs on every way out of askInBox, an exception included: mouse reporting goes off, then the
    // saved cells come back and the console is refreshed.
    console_.display().reportMouse(false);
    console_.screen().restore(saved_);
    console_.refresh();
  }
  BoxGuard(const BoxGuard&) = delete;
  BoxGuard& operator=(const BoxGuard&) = delete;

 private:
  ScreenConsole& console_;
  Screen::Region saved_;
};

std::optional<int> askInBox(ScreenConsole& console, std::string_view message,
                            const std::vector<std::string>& options) {
  const AlertLayout layout =
      layoutAlert(message, options, console.screen().rows(), console.screen().columns());
  BoxGuard guard(console, layout);
  drawBox(console.screen(), layout);
  // The first option starts selected, so an immediate Enter chooses it.
  int selected = 0;
  drawOptions(console.screen(), layout, selected);
  for (;;) {
    const KeyEffect effect = effectOf(console.readKey(), layout, selected);
    switch (effect.kind) {
      case KeyEffect::Choose:
        return effect.option;
      case KeyEffect::Leave:
        return std::nullopt;
      case KeyEffect::Select:
        selected = effect.option;
        drawOptions(console.screen(), layout, selected);
        break;
      case KeyEffect::Ignore:
        break;
    }
  }
}

std::optional<int> askInLine(ScreenConsole& console, std::string_view message,
                             const std::vector<std::string>& options) {
  // Each semicolon part goes on a line of its own, and the options follow the last one in
  // parentheses, as in " (Quit, Retry) ".
  for (const std::string& line : splitAtSemicolons(message)) console.showOnScreen("\r\n" + line);
  std::string list = " (";
  for (std::size_t i = 0; i < options.size(); ++i) list += (i > 0 ? ", " : "") + options[i];
  console.showOnScreen(list + ") ");
  console.announceWait();
  // Only Esc, end of input and an option's first letter end the question; Enter, arrows and
  // unmatched letters are skipped, and only a chosen letter is echoed.
  for (;;) {
    const Key key = console.nextKey();
    if (key.code == keys::kEscape) return std::nullopt;
    if (key.code == keys::kEndOfInput) return 0;
    if (!keys::isPrintable(key.code)) continue;
    if (const std::optional<int> chosen = optionByLetter(options, key.code)) {
      const char echo = static_cast<char>(key.code);
      console.showOnScreen(std::string_view(&echo, 1));
      return chosen;
    }
  }
}

}  // namespace

std::vector<std::string> wrapAlertLine(std::string_view line, int preferred, int maximum) {
  const auto p = static_cast<std::size_t>(preferred);
  const auto m = static_cast<std::size_t>(maximum);
  std::vector<std::string> lines;
  while (line.size() > p) {
    // A blank at position preferred still counts, which gives a piece of exactly preferred
    // characters; the blank itself is dropped.
    const std::size_t lastBlank = line.substr(0, p + 1).rfind(' ');
    std::size_t cut = lastBlank;
    std::size_t skip = 1;
    // Trace with preferred 10, maximum 16 and twenty letters followed by " uv": there is no blank
    // in the first 11, the line is longer than 16, and its first blank at 20 lies past 16, so
    // "abcdefghijklmnop" is cut with nothing skipped and "qrst uv" remains as the last line.
    if (lastBlank == std::string_view::npos) {
      // A blankless remainder that fits within maximum stays whole as the last line.
      if (line.size() <= m) break;
      const std::size_t firstBlank = line.find(' ', p + 1);
      cut = firstBlank != std::string_view::npos && firstBlank <= m ? firstBlank : m;
      skip = cut == firstBlank ? 1 : 0;
    }
    lines.emplace_back(line.substr(0, cut));
    line.remove_prefix(cut + skip);
  }
  lines.emplace_back(line);
  return lines;
}

bool alertNeedsLineForm(int rows, int columns) {
  return rows <= 4 || columns <= 4;
}

AlertLayout layoutAlert(std::string_view message, const std::vector<std::string>& options, int rows,
                        int columns) {
  // On 80 columns, preferred is (240 - 12) / 4 = 57 and maximum is 76; the max keeps preferred at
  // least 1 on very narrow screens.
  const int preferred = std::max((3 * columns - 12) / 4, 1);
  const int maximum = columns - 4;
  AlertLayout layout;
  for (const std::string& part : splitAtSemicolons(message)) {
    for (std::string& line : wrapAlertLine(part, preferred, maximum)) {
      layout.lines.push_back(std::move(line));
    }
  }
  int width = 0;
  for (const std::string& line : layout.lines) width = std::max(width, length(line));
  // A single short line gets four more columns, but never past preferred.
  if (layout.lines.size() == 1 && width < preferred) width = std::min(width + 4, preferred);
  int optionsWidth = 0;
  // Each option takes its length plus 4: the two blanks drawn around it and a two-column gap.
  for (const std::string& option : options) optionsWidth += length(option) + 4;
  optionsWidth = std::min(optionsWidth, maximum);
  width = std::max(width, optionsWidth);

  // Lines that do not fit between the two frame rows, the blank row and the option row are
  // dropped, so a 25-row screen keeps at most 21.
  layout.lines.resize(
      std::min(layout.lines.size(), static_cast<std::size_t>(std::max(rows - 4, 0))));
  const int lineCount = static_cast<int>(layout.lines.size());
  layout.width = width;
  // The box is lineCount + 4 rows high and width + 4 columns wide. For 80 by 25, one line "Disk
  // full" and the options Quit and Retry, width is 17, top 10, left 29, bottom 14, right 49 and
  // option row 13.
  layout.top = (rows - lineCount - 4) / 2;
  layout.left = (columns - width - 4) / 2;
  layout.bottom = layout.top + lineCount + 3;
  layout.right = layout.left + width + 3;
  layout.optionRow = layout.bottom - 1;
  // Options are centred within the text area, one column in; in that example Quit stands at 32 and
  // Retry at 40.
  int column = layout.left + 3 + (width - optionsWidth) / 2;
  for (const std::string& option : options) {
    layout.options.push_back({option, column});
    column += length(option) + 4;
  }
  return layout;
}

std::optional<int> askAlert(ScreenConsole& console, std::string_view message,
                            const std::vector<std::string>& options) {
  // The line form is used when either dimension is 4 or less, before any layout is worked out.
  if (alertNeedsLineForm(console.screen().rows(), console.screen().columns())) {
    return askInLine(console, message, options);
  }
  return askInBox(console, message, options);
}

}  // namespace coword
