/*
 * Reads one OpenAlex work from JSON through nlohmann's SAX interface, filling an ExportRecord as
 * values stream by instead of building a tree. WorkEvents keeps a stack of open containers, each
 * with its last key. From that path it decides where each string or number goes: top-level text
 * fields, keywords, author names, the source's name, or the abstract's inverted index. The
 * inverted abstract's words and positions are gathered separately and joined only in finish, after
 * a successful parse. finish also falls back to "title" when "display_name" left the title empty.
 */
#include "prepare/openalex_work.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "prepare/field_text.h"

namespace coword {
namespace {

using nlohmann::json;

// Where a value stands: the containers open around it, each with the last
// key read in it (an array's is empty).
struct Container {
  bool array = false;
  std::string key;
};

class WorkEvents : public nlohmann::json_sax<json> {
 public:
  explicit WorkEvents(ExportRecord& record) : record_(record) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t value) override { return number(value); }
  bool number_unsigned(number_unsigned_t value) override {
    // The value is cast to signed so both integer kinds share number().
    return number(static_cast<std::int64_t>(value));
  }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }

  bool string(string_t& value) override {
    if (std::string* field = textField()) {
      *field = std::move(value);
    } else if (isKeyword()) {
      record_.keywords.push_back(std::move(value));
    } else if (isAuthorName()) {
      appendListItem(record_.authors, value);
    }
    return true;
  }

  bool start_object(std::size_t) override {
    open_.push_back({false, {}});
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    open_.push_back({true, {}});
    return true;
  }
  bool end_array() override {
    open_.pop_back();
    return true;
  }

  // The key is copied into the path before it may be moved into words_, so these two lines must
  // stay in this order. Keys at depth 2 under abstract_inverted_index are the abstract's words,
  // stored so the positions that follow can point at them by index.
  bool key(string_t& value) override {
    open_.back().key.assign(value);
    if (in(2, "abstract_inverted_index")) words_.push_back(std::move(value));
    return true;
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    // Returning false makes sax_parse stop and report failure.
    errorByte_ = position;
    return false;
  }

  std::size_t errorByte() const { return errorByte_; }

  void finish() {
    // Keys "word" at [1] and "co" at [0] give placed (1,0),(0,1), which sort to (0,1),(1,0): "co"
    // then "word".
    std::stable_sort(placed_.begin(), placed_.end());
    for (const auto& [position, word] : placed_) appendJoined(record_.abstract, words_[word]);
    // "title" is used only when "display_name" gave nothing.
    if (record_.title.empty()) record_.title = std::move(title_);
  }

 private:
  // Whether `depth` containers are open, the outermost with `key` last read.
  bool in(std::size_t depth, std::string_view key) const {
    // Only the outermost key is checked here; deeper levels are checked with keyIs.
    return open_.size() == depth && open_[0].key == key;
  }

  bool keyIs(std::size_t level, std::string_view key) const { return open_[level].key == key; }

  std::string* textField() {
    if (open_.size() == 1) {
      const std::string& key = open_[0].key;
      if (key == "display_name") return &record_.title;
      if (key == "title") return &title_;
      if (key == "doi") return &record_.doi;
      if (key == "id") return &record_.recordId;
      if (key == "publication_year") return &record_.year;
      return nullptr;
    }
    // The path is primary_location.source.display_name, three objects deep.
    if (in(3, "primary_location") && keyIs(1, "source") && keyIs(2, "display_name"))
      return &record_.source;
    return nullptr;
  }

  bool isKeyword() const {
    // A keyword is either a plain string in the top-level keywords array, or the display_name of
    // an object in it.
    return (in(2, "keywords") && open_[1].array) ||
           (in(3, "keywords") && open_[1].array && keyIs(2, "display_name"));
  }

  bool isAuthorName() const {
    // The path is authorships[i].author.display_name: four containers, namely the work, the array,
    // the authorship and the author.
    return in(4, "authorships") && open_[1].array && keyIs(2, "author") && keyIs(3, "display_name");
  }

  bool number(std::int64_t value) {
    // A numeric publication_year is kept as decimal text; a string year goes through textField
    // instead.
    if (in(1, "publication_year")) {
      record_.year = std::to_string(value);
    } else if (in(3, "abstract_inverted_index") && open_[2].array && !words_.empty()) {
      placed_.emplace_back(value, words_.size() - 1);
    }
    return true;
  }

  ExportRecord& record_;
  std::vector<Container> open_;
  std::string title_;
  std::vector<std::string> words_;                            // of the inverted abstract
  std::vector<std::pair<std::int64_t, std::size_t>> placed_;  // position, word
  std::size_t errorByte_ = 0;
};

}  // namespace

OpenAlexWorkReading readOpenAlexWork(std::string_view text, ExportRecord& record) {
  WorkEvents events(record);
  OpenAlexWorkReading reading;
  // On a syntax error, finish is skipped, so no abstract is assembled and the title fallback is
  // not applied.
  reading.wellFormed = json::sax_parse(text.begin(), text.end(), &events);
  if (!reading.wellFormed) {
    reading.errorByte = events.errorByte();
    return reading;
  }
  events.finish();
  return reading;
}

}  // namespace coword
