// OpenAlex's works as JSON: a page of the API (an object whose "results"
// array holds the works), or JSON Lines (one work object a line, as its
// snapshots and bulk downloads give them).
#include <algorithm>
#include <nlohmann/json.hpp>

#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/json_array_items.h"
#include "prepare/text_lines.h"

namespace coword {
namespace {

using nlohmann::json;

// A text field; null, missing and a value of another kind are empty, a
// number is written as JSON writes it (a year given as a number).
std::string textAt(const json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number()) return found->dump();
  return {};
}

const json& objectAt(const json& object, const char* key) {
  static const json kNothing;
  if (!object.is_object()) return kNothing;
  const auto found = object.find(key);
  return found == object.end() ? kNothing : *found;
}

// OpenAlex gives no abstract as text, but each of its words with the
// positions it takes: the words are put back in the order of their positions.
std::string abstractOf(const json& invertedIndex) {
  if (!invertedIndex.is_object()) return {};
  std::vector<std::pair<std::int64_t, const std::string*>> placed;
  for (const auto& [word, positions] : invertedIndex.items()) {
    if (!positions.is_array()) continue;
    for (const json& position : positions) {
      if (position.is_number_integer()) placed.emplace_back(position.get<std::int64_t>(), &word);
    }
  }
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string abstract;
  for (const auto& [position, word] : placed) appendJoined(abstract, *word);
  return abstract;
}

ExportRecord recordOf(const json& work) {
  ExportRecord record;
  record.title = textAt(work, "display_name");
  if (record.title.empty()) record.title = textAt(work, "title");
  record.abstract = abstractOf(objectAt(work, "abstract_inverted_index"));
  if (const json& keywords = objectAt(work, "keywords"); keywords.is_array()) {
    for (const json& keyword : keywords) {
      record.keywords.push_back(keyword.is_string() ? keyword.get<std::string>() : textAt(keyword, "display_name"));
    }
  }
  record.year = textAt(work, "publication_year");
  record.doi = textAt(work, "doi");
  record.recordId = textAt(work, "id");
  if (const json& authorships = objectAt(work, "authorships"); authorships.is_array()) {
    for (const json& authorship : authorships) {
      appendListItem(record.authors, textAt(objectAt(authorship, "author"), "display_name"));
    }
  }
  record.source = textAt(objectAt(objectAt(work, "primary_location"), "source"), "display_name");
  return record;
}

// Where in `text` the parser stopped, as a line counted from `firstLine`.
std::int64_t lineOfError(std::string_view text, std::size_t byte, std::int64_t firstLine) {
  const std::size_t end = std::min(text.size(), byte);
  return firstLine + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
}

// One object: a work, or (on a line of its own) a whole page of works.
void readObject(std::string_view text, std::int64_t line, RecordHandOver& out) {
  json object;
  try {
    object = json::parse(text);
  } catch (const json::parse_error& error) {
    out.problem(lineOfError(text, error.byte == 0 ? 0 : error.byte - 1, line),
                "not well-formed JSON: the work that starts at line " + std::to_string(line) + " is left out");
    return;
  }
  if (const json& results = objectAt(object, "results"); results.is_array()) {
    for (const json& work : results) out.handOn(recordOf(work), line);
    return;
  }
  if (object.is_object()) out.handOn(recordOf(object), line);
}

// JSON Lines: the first line that is not blank is a whole object by itself.
bool isJsonLines(std::string_view text) {
  TextLines lines(text);
  for (std::string_view line; lines.next(line);) {
    line = trimmedText(line);
    if (!line.empty()) return line.front() == '{' && json::accept(line);
  }
  return false;
}

}  // namespace

void readOpenAlexJson(std::string_view text, RecordHandOver& out) {
  if (isJsonLines(text)) {
    TextLines lines(text);
    for (std::string_view line; lines.next(line);) {
      if (!trimmedText(line).empty()) readObject(line, lines.number(), out);
    }
    return;
  }
  const JsonItemScan scan = visitJsonResultItems(
      text, [&](std::string_view item, std::int64_t line) { readObject(item, line, out); });
  if (!scan.arrayFound) out.problem(1, "a JSON object without a \"results\" array of works");
  if (scan.cutShort) out.problem(scan.cutShortLine, "the file ends inside the works: it may be cut short");
}

}  // namespace coword
