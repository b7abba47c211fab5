// A line of the word file longer than the 40 characters of the word list's
// field is cut there, and a cut phrase can never match a document's line. The
// dialogue says nothing of it; a front end that wants to tell the user (the
// scripted mode warns on the error stream) installs an observer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace coword {

struct CutWord {
  std::string line;     // the word file's line as written
  std::string becomes;  // what the word list holds for it
};

using CutWordObserver = std::function<void(const CutWord&)>;
// Installs an observer (empty: none) and returns the previous one.
CutWordObserver installCutWordObserver(CutWordObserver observer);

// Tells the observer of a line of the word file (without its trailing blanks)
// when it is longer than the field.
void reportCutWord(std::string_view wordFileLine);

}  // namespace coword
