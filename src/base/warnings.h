// Warnings the run gives besides its screens: a document that is not there, a
// word cut at the width of the word list. The dialogue shows none of them; a
// front end that wants to tell the user (the scripted mode warns on the error
// stream) puts a warning sink into the run services. The floor that notices
// composes the whole text, "warning: document text3.txt not found, taken as
// empty".
#pragma once

#include <functional>
#include <string>

namespace coword {

using WarningSink = std::function<void(const std::string& text)>;

// Hands the text to the sink of the run services (none: nowhere).
void reportWarning(const std::string& text);

}  // namespace coword
