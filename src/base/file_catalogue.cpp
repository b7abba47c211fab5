/*
 * Keeps the run's declared files in declaration order and answers name lookups against them. A
 * name holding "<k>" acts as a pattern: numberPart matches its prefix and suffix ignoring ASCII
 * case and accepts the middle only as digits without a leading zero, and both find and
 * documentNumberIn rely on that. add stores each name once, so find returns the first entry in
 * declaration order that matches, while namesOf skips patterns because they name no single file.
 */
#include "base/file_catalogue.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace coword {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// Digits of a number as the run writes it: no leading zero.
bool allDigits(std::string_view text) {
  return !text.empty() && text.front() != '0' &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits a numbered name holds in place of "<k>"; empty when `fileName`
// is not of its form.
std::string_view numberPart(std::string_view pattern, std::string_view fileName) {
  // Callers pass only patterns holding "<k>": documentNumberIn checks for it first, and find calls
  // this only for numbered entries.
  const std::size_t at = pattern.find(kDocumentNumber);
  const std::string_view prefix = pattern.substr(0, at);
  const std::string_view suffix = pattern.substr(at + kDocumentNumber.size());
  // At least one character must lie between prefix and suffix, so "t<k>.txt" never matches
  // "t.txt".
  if (fileName.size() <= prefix.size() + suffix.size()) return {};
  if (!equalIgnoringCase(fileName.substr(0, prefix.size()), prefix)) return {};
  if (!equalIgnoringCase(fileName.substr(fileName.size() - suffix.size()), suffix)) return {};
  const std::string_view digits =
      fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
  return allDigits(digits) ? digits : std::string_view();
}

bool isNumbered(const RunFile& file) {
  return file.name.find(kDocumentNumber) != std::string::npos;
}

}  // namespace

std::int64_t documentNumberIn(std::string_view pattern, std::string_view fileName) {
  if (pattern.find(kDocumentNumber) == std::string_view::npos) return 0;
  const std::string_view digits = numberPart(pattern, fileName);
  std::int64_t number = 0;
  // A number beyond the int64 range makes from_chars report an error, which gives 0; "T12.TXT"
  // against "t<k>.txt" gives 12.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
  return number;
}

void FileCatalogue::add(const RunFile& file) {
  const auto same = std::find_if(files_.begin(), files_.end(),
                                 [&](const RunFile& known) { return known.name == file.name; });
  // A repeated name is not stored again; in builds with assertions, a repeat with another role
  // stops the run.
  if (same == files_.end()) {
    files_.push_back(file);
    return;
  }
  assert(same->role == file.role && "a file declared twice with two roles");
}

void FileCatalogue::add(const std::vector<RunFile>& files) {
  for (const RunFile& file : files) add(file);
}

const RunFile* FileCatalogue::find(std::string_view fileName) const {
  for (const RunFile& file : files_) {
    // Numbered entries match by pattern and fixed ones by whole name ignoring case.
    if (isNumbered(file) ? !numberPart(file.name, fileName).empty()
                         : equalIgnoringCase(file.name, fileName)) {
      return &file;
    }
  }
  return nullptr;
}

std::vector<std::string> FileCatalogue::namesOf(RunFileRole role) const {
  std::vector<std::string> names;
  for (const RunFile& file : files_) {
    if (file.role == role && !isNumbered(file)) names.push_back(file.name);
  }
  return names;
}

}  // namespace coword
