/*
 * Decides whether a file name is one a run writes: a name from the fixed list, a numbered t*.txt
 * or text*.dbf, or a name of the temp or wftem families. The name is lowered first, so case never
 * matters.
 */
#include "app/run_file_names.h"

#include <algorithm>
#include <string>

namespace coword {
namespace {

constexpr std::string_view kWrittenFiles[] = {
    "words.dbf",     "words2.dbf",     "word.ntx",         "matrix.dbf",     "matrix2.dbf",
    "coocc.dbf",     "cosine.dbf",     "coocc2.dbf",       "cosine2.dbf",    "obsexp.dbf",
    "obsexp2.dbf",   "obs_exp.dbf",    "chisq.dbf",        "expected.dbf",   "tfidf.dbf",
    "coocc.dat",     "cosine.dat",     "coocc_oe.dat",     "cos_oe.dat",     "labels.sps",
    "matrix.txt",    "obsexp.txt",     "run_out.log",      "coocc.graphml",  "cosine.graphml",
    "coocc_oe.graphml", "cos_oe.graphml", "cosine.svg",    "cos_oe.svg",
};

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Only ASCII letters are lowered, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// prefix, one or more digits, suffix: t1.txt, text12.dbf.
bool isNumbered(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // The `<=` test requires at least one digit: "t.txt" is refused and "t1.txt" accepted. The
  // digits may be of any length, so "text0012.dbf" counts too.
  if (name.size() <= prefix.size() + suffix.size()) return false;
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isRunFileName(std::string_view fileName) {
  const std::string name = lowerCase(fileName);
  if (std::find(std::begin(kWrittenFiles), std::end(kWrittenFiles), name) !=
      std::end(kWrittenFiles)) {
    return true;
  }
  if (isNumbered(name, "t", ".txt") || isNumbered(name, "text", ".dbf")) return true;
  // Deleted by the patterns temp*.* and wftemp*.* (wftem*.dbf among them).
  if (name.starts_with("temp") && name.find('.', 4) != std::string::npos) return true;
  // A "temp" name needs a dot after its first four letters: "temp.x" and "temp1.dbf" count, but
  // "temporary" does not. Any name that starts with "wftem" counts, with or without a dot.
  return name.starts_with("wftem");
}

}  // namespace coword
