// A thesaurus file as term maps use it: a header line "label<TAB>replace by",
// then one label a line with what it becomes. An empty "replace by" removes
// the term: it stays in the documents and is never suggested.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

struct ThesaurusEntry {
  std::string label;
  std::string replacement;  // empty: the label is removed from the suggestions
};

struct ThesaurusReading {
  std::vector<ThesaurusEntry> entries;
  std::string error;  // set when the file is unusable: names the line and why
};

// The content of a thesaurus file (UTF-8, or Windows-1252 where not UTF-8).
ThesaurusReading readThesaurus(std::string_view bytes);

class Thesaurus {
 public:
  Thesaurus() = default;
  explicit Thesaurus(std::vector<ThesaurusEntry> entries);

  bool empty() const;
  // The text with each occurrence of a label that is replaced (whole words,
  // ignoring case, the longest label first where labels overlap) written as
  // its replacement.
  std::string applyTo(std::string_view text) const;
  // Whether a term (any spelling) is one the thesaurus removes.
  bool removes(std::string_view term) const;

 private:
  struct Index;  // the labels by their first word, and the removed terms' words

  std::vector<ThesaurusEntry> entries_;
  std::shared_ptr<const Index> index_;  // shared by copies; none when empty
};

}  // namespace coword
