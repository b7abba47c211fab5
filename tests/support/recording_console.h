// A console for tests: keeps a 25 x 80 screen of what positioned output put
// there, counts key waits, and sends line output to the report channel as the
// real consoles do. Installed for its lifetime.
#pragma once

#include <string>
#include <vector>

#include "base/console.h"
#include "base/run_services.h"

namespace coword::testing {

class RecordingConsole : public SilentConsole {
 public:
  static constexpr int kRows = 25, kColumns = 80;

  RecordingConsole()
      : screen_(kRows, std::string(kColumns, ' ')),
        services_([this](RunServices& services) { services.console = this; }) {}

  void clearScreen() override {
    for (std::string& row : screen_) row.assign(kColumns, ' ');
    ++clears_;
  }
  void writeAt(int row, int column, std::string_view text) override {
    writes_.push_back({row, column, std::string(text)});
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
    const std::size_t room = static_cast<std::size_t>(kColumns - column);
    screen_[row].replace(static_cast<std::size_t>(column), std::min(room, text.size()),
                         text.substr(0, room));
  }
  void clearRowFrom(int row, int column) override {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
    screen_[row].replace(static_cast<std::size_t>(column), std::string::npos,
                         std::string(static_cast<std::size_t>(kColumns - column), ' '));
    clearedRows_.push_back(row);
  }
  std::optional<char> waitKey() override {
    ++keyWaits_;
    return SilentConsole::waitKey();
  }
  void poll() override { ++polls_; }

  struct Write {
    int row, column;
    std::string text;
    bool operator==(const Write&) const = default;
  };
  // Every positioned output, in order, with its exact text.
  const std::vector<Write>& writes() const { return writes_; }

  // Row r without its trailing blanks.
  std::string row(int r) const {
    const std::string& text = screen_.at(static_cast<std::size_t>(r));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  int keyWaits() const { return keyWaits_; }
  int clears() const { return clears_; }
  int polls() const { return polls_; }
  const std::vector<int>& clearedRows() const { return clearedRows_; }

 private:
  std::vector<std::string> screen_;
  std::vector<Write> writes_;
  std::vector<int> clearedRows_;
  int keyWaits_ = 0, clears_ = 0, polls_ = 0;
  ScopedRunServices services_;
};

}  // namespace coword::testing
