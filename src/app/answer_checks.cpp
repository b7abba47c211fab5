/*
 * Checks the answers a run starts from, before any work begins. wordFileRefusal rebuilds the word
 * file path the way the run reads it, through wordFilePath. runFileNamed then follows every link
 * and ".." in that path and refuses it only when it ends at a catalogue name directly inside the
 * working folder. lastDocumentRefusal checks that the last document exists; when it doesn't, it
 * scans the folder for the highest-numbered document. wholeDocumentCount accepts only digits, with
 * optional blanks around them.
 */
#include "app/answer_checks.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/trailing_blanks.h"
#include "corpus/case_insensitive_name.h"
#include "corpus/document_files.h"
#include "table/work_areas.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

// The whole view must be the number. from_chars reports overflow as an error, so
// "99999999999999999999" gives nothing, and "12x" gives nothing because the end does not reach the
// view's end.
std::optional<std::int64_t> wholeNumber(std::string_view digits) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The run file that `path` names in the working folder once every link and
// ".." on the way is followed; empty when it names none.
std::string runFileNamed(const std::string& path, const FileCatalogue& files) {
  std::error_code error;
  // The working folder is made canonical as well, so that it compares like with like against the
  // resolved parent below, for example when the folder itself was reached through a symbolic link.
  const fs::path folder = fs::canonical(fs::current_path(error), error);
  if (error) return {};
  // weakly_canonical also resolves a path whose file does not exist yet. For example,
  // "sub/../Words.txt" becomes <folder>/Words.txt. A file that ends up in any other folder has a
  // different parent and is never refused here.
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error || resolved.parent_path() != folder) return {};
  const std::string name = resolved.filename().string();
  // The name returned is the resolved one, which can differ from the path's own last part when a
  // link was followed.
  return files.names(name) ? name : std::string();
}

}  // namespace

std::string wordFilePath(const std::string& wordFileName) {
  return withExtension(existingFileName(wordFileName), ".txt");
}

std::optional<std::string> wordFileRefusal(const std::string& wordFileName,
                                           const FileCatalogue& files) {
  const std::string path = wordFilePath(wordFileName);
  const std::string runFile = runFileNamed(path, files);
  if (runFile.empty()) return std::nullopt;
  std::string reason = path + " is ";
  // The two names differ when a link led elsewhere. For example, "link.txt" pointing at a run file
  // gives "link.txt is the same file as <run file>, a file the run writes or deletes...".
  if (fs::path(path).filename() != runFile) reason += "the same file as " + runFile + ", ";
  return reason + "a file the run writes or deletes; the words need a file of another name";
}

std::optional<std::string> lastDocumentRefusal(std::int64_t lastDocument) {
  if (lastDocument < 1) return std::nullopt;
  const std::string wanted = documentFileName(lastDocument);
  std::error_code error;
  // If exists reports an error, it gives false, so the check goes on to the refusal text.
  if (fs::exists(existingFileName(wanted), error)) return std::nullopt;
  std::int64_t highest = 0;
  std::string highestName;
  // If the folder cannot be listed, the iterator with the error code starts at its end. The loop
  // then sees nothing and the message falls back to the missing TEXT1.TXT. Only a strictly higher
  // number replaces the current one: for text3.txt and text12.txt, text12.txt is kept.
  for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
    const std::string name = entry.path().filename().string();
    const std::int64_t number = documentNumberIn(kDocumentPattern, name);
    if (number > highest) {
      highest = number;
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
  // Only digits may remain, so "+5", "-3" and "5.0" are refused before parsing, even though
  // from_chars alone would accept a leading '-'.
  if (answer.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::optional<std::int64_t> count = wholeNumber(answer);
  // Zero is refused here, and so is a digit string too large for 64 bits, because wholeNumber
  // returns nothing for it.
  if (!count || *count < 1) return std::nullopt;
  return count;
}

}  // namespace coword
