#include "app/answer_checks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/run_file_names.h"
#include "base/trailing_blanks.h"
#include "corpus/case_insensitive_name.h"
#include "corpus/document_files.h"
#include "table/work_areas.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

std::optional<std::int64_t> wholeNumber(std::string_view digits) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The number k of a document file "text<k>.txt" in any case; nothing for
// other names.
std::optional<std::int64_t> documentNumber(const std::string& name) {
  constexpr std::size_t kFixed = 8;  // "text" and ".txt"
  if (name.size() <= kFixed) return std::nullopt;
  const std::optional<std::int64_t> number = wholeNumber(std::string_view(name).substr(4, name.size() - kFixed));
  if (!number || *number < 1) return std::nullopt;
  const std::string expected = documentFileName(*number);
  const bool matches = std::equal(name.begin(), name.end(), expected.begin(), expected.end(),
                                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return matches ? number : std::nullopt;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file of the working folder with a run file's name that is the same file
// as `path`, a second hard link to it; empty when there is none. (Symbolic
// links are followed by runFileNamed.)
std::string runFileSharing(const std::string& path) {
  struct stat word {};
  if (::stat(path.c_str(), &word) != 0 || word.st_nlink < 2) return {};
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
    const std::string name = entry.path().filename().string();
    struct stat other {};
    if (isRunFileName(name) && ::stat(name.c_str(), &other) == 0 && sameFile(word, other)) {
      return name;
    }
  }
  return {};
}

// The run file that `path` names in the working folder once every link and
// ".." on the way is followed; empty when it names none.
std::string runFileNamed(const std::string& path) {
  std::error_code error;
  const fs::path folder = fs::canonical(fs::current_path(error), error);
  if (error) return {};
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error || resolved.parent_path() != folder) return {};
  const std::string name = resolved.filename().string();
  return isRunFileName(name) ? name : std::string();
}

}  // namespace

std::optional<std::string> wordFileRefusal(const std::string& wordFileName) {
  const std::string path = withExtension(existingFileName(wordFileName), ".txt");
  std::string runFile = runFileNamed(path);
  if (runFile.empty()) runFile = runFileSharing(path);
  if (runFile.empty()) return std::nullopt;
  std::string reason = path + " is ";
  if (fs::path(path).filename() != runFile) reason += "the same file as " + runFile + ", ";
  return reason + "a file the run writes or deletes; the words need a file of another name";
}

std::optional<std::string> lastDocumentRefusal(std::int64_t lastDocument) {
  if (lastDocument < 1) return std::nullopt;
  const std::string wanted = documentFileName(lastDocument);
  std::error_code error;
  if (fs::exists(existingFileName(wanted), error)) return std::nullopt;
  std::int64_t highest = 0;
  std::string highestName;
  for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
    const std::string name = entry.path().filename().string();
    const std::optional<std::int64_t> number = documentNumber(name);
    if (number && *number > highest) {
      highest = *number;
      highestName = name;
    }
  }
  std::string reason = "document " + wanted + " not found; ";
  if (highest == 0) return reason + "there is no document TEXT1.TXT in the working folder";
  return reason + "the highest-numbered document is " + highestName;
}

std::optional<std::int64_t> wholeDocumentCount(std::string_view answer) {
  answer = withoutBlanks(answer);
  if (answer.empty()) return std::nullopt;
  if (answer.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::optional<std::int64_t> count = wholeNumber(answer);
  if (!count || *count < 1) return std::nullopt;
  return count;
}

}  // namespace coword
