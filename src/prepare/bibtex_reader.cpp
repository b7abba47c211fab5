// BibTeX as Scopus and Web of Science export it: entries "@type{key,
// name = {value}, name = "value", ...}" with nested braces and values over
// several lines. Text outside the entries, @comment, @preamble and @string
// are passed over.
#include <algorithm>

#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/latex_text.h"
#include "prepare/record_in_progress.h"

namespace coword {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Entry types, field names and @string names are read with these characters, and so is a bare
// value, so a number such as 2019 is read as one name.
bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == ':' || c == '.' || c == '+' || c == '/';
}

// Why an entry could not be read.
struct Malformed {
  std::string reason;
};

// "a and b and c" at the outer level of braces: {Smith and Sons} is one name.
std::vector<std::string_view> namesOf(std::string_view authors) {
  std::vector<std::string_view> names;
  int depth = 0;
  std::size_t start = 0;
  // An "and" counts only with a blank on each side at brace depth 0 and at least five characters
  // left. For "a and b" the blank at 1 matches, "a" is taken, reading resumes at 6 and "b" is the
  // last name. The match ignores case.
  for (std::size_t at = 0; at < authors.size(); ++at) {
    const char c = authors[at];
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (depth != 0 || !isBlank(c) || at + 5 > authors.size()) continue;
    const std::string_view word = authors.substr(at + 1, 3);
    if (sameLettersIgnoringCase(word, "and") && at + 4 < authors.size() &&
        isBlank(authors[at + 4])) {
      names.push_back(authors.substr(start, at - start));
      start = at + 5;
      at += 4;
    }
  }
  names.push_back(authors.substr(start));
  return names;
}

class BibTexReader {
 public:
  BibTexReader(std::string_view text, RecordHandOver& out) : text_(text), out_(out) {}

  void read() {
    while (true) {
      // Every "@" starts an attempt, and entry() returns quietly when no type and opening bracket
      // follow it.
      const std::size_t at = text_.find('@', at_);
      if (at == std::string_view::npos) return;
      at_ = at + 1;
      // Taken before entry() moves on, so a problem is reported at the line where its entry
      // starts.
      const std::int64_t line = lineAt(at);
      try {
        entry(line);
      } catch (const Malformed& malformed) {
        out_.problem(line, malformed.reason);
        if (at_ >= text_.size()) return;
        // The next entry starts where a line starts with "@".
        const std::size_t next = text_.find("\n@", at + 1);
        if (next == std::string_view::npos) return;
        at_ = next + 1;
      }
    }
  }

 private:
  // Counted on from the place asked before: the places asked mostly move on.
  std::int64_t lineAt(std::size_t at) {
    const auto from = text_.begin() + static_cast<std::ptrdiff_t>(std::min(at, counted_));
    const auto to = text_.begin() + static_cast<std::ptrdiff_t>(std::max(at, counted_));
    const std::int64_t lineEnds = std::count(from, to, '\n');
    line_ += at >= counted_ ? lineEnds : -lineEnds;
    counted_ = at;
    return line_;
  }

  void skipBlanks() {
    while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
  }

  std::string_view name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && isNameCharacter(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  [[noreturn]] static void fail(const std::string& what) { throw Malformed{what}; }

  void entry(std::int64_t line) {
    const std::string_view type = name();
    skipBlanks();
    if (type.empty() || at_ >= text_.size() || (text_[at_] != '{' && text_[at_] != '('))
      return;  // an "@" in text
    // An entry may be enclosed in braces or in parentheses, and its closing character must match
    // the opening one.
    const char close = text_[at_] == '{' ? '}' : ')';
    ++at_;
    std::string entryName = "the entry @";
    entryName.append(type);
    if (sameLettersIgnoringCase(type, "string")) {
      abbreviation(close);
      return;
    }
    if (sameLettersIgnoringCase(type, "comment") || sameLettersIgnoringCase(type, "preamble")) {
      skipBalanced(close, entryName);
      return;
    }
    RecordInProgress open;
    open.start(line);
    // The key runs to the first comma, line end or "}". When one of these comes first, the key is
    // empty.
    const std::size_t keyEnd = text_.find_first_of(",\n}", at_);
    if (keyEnd == std::string_view::npos)
      fail(entryName + " is not closed before the end of the file");
    open.record.recordId = trimmedText(text_.substr(at_, keyEnd - at_));
    at_ = keyEnd;
    Fields fields;
    while (true) {
      skipBlanks();
      while (at_ < text_.size() && (text_[at_] == ',' || isBlank(text_[at_]))) ++at_;
      if (at_ >= text_.size())
        fail("the entry " + open.record.recordId + " is not closed before the end of the file");
      if (text_[at_] == close) {
        ++at_;
        break;
      }
      const std::string_view field = name();
      skipBlanks();
      if (field.empty() || at_ >= text_.size() || text_[at_] != '=') {
        fail("the entry " + open.record.recordId + " has no \"name = value\" at line " +
             std::to_string(lineAt(at_)));
      }
      ++at_;
      // Field names that Fields does not know are dropped, and a repeated field keeps its last
      // value.
      fields.take(field, value(open.record.recordId));
    }
    fields.fill(open);
    open.handOn(out_);
  }

  // @string{name = value}: the name then stands for the value.
  void abbreviation(char close) {
    skipBlanks();
    const std::string_view abbreviated = name();
    skipBlanks();
    if (abbreviated.empty() || at_ >= text_.size() || text_[at_] != '=')
      fail("an @string without \"name = value\"");
    ++at_;
    std::string meaning = value("@string " + std::string(abbreviated));
    skipBlanks();
    if (at_ >= text_.size() || text_[at_] != close) fail("an @string that is not closed");
    ++at_;
    // Definitions persist for the rest of the text, so an @string applies only to the entries
    // after it.
    abbreviations_.emplace_back(abbreviated, std::move(meaning));
  }

  std::string meaningOf(std::string_view word) const {
    // The first definition whose name matches, ignoring case, is used, so an earlier @string wins
    // over a later one of the same name.
    for (const auto& [abbreviated, meaning] : abbreviations_) {
      if (sameLettersIgnoringCase(abbreviated, word)) return meaning;
    }
    // A word that no @string defines stays as it is, as a year of 2019 does.
    return std::string(word);
  }

  // A value: {...}, "..." or a bare word (a number or an @string's name),
  // several joined with "#".
  std::string value(const std::string& key) {
    std::string joined;
    while (true) {
      skipBlanks();
      if (at_ >= text_.size())
        fail("the entry " + key + " is not closed before the end of the file");
      const char c = text_[at_];
      if (c == '{') {
        ++at_;
        const std::size_t start = at_;
        skipBalanced('}', "the entry " + key);
        // The content is kept without its outer braces: at_ now stands just after the closing one.
        joined.append(text_.substr(start, at_ - 1 - start));
      } else if (c == '"') {
        ++at_;
        const std::size_t start = at_;
        int depth = 0;
        // A quote inside braces does not end the value, and the braces themselves are kept.
        while (at_ < text_.size() && (text_[at_] != '"' || depth > 0)) {
          if (text_[at_] == '{') ++depth;
          if (text_[at_] == '}') --depth;
          ++at_;
        }
        if (at_ >= text_.size())
          fail("the entry " + key + " is not closed before the end of the file");
        joined.append(text_.substr(start, at_ - start));
        ++at_;
      } else {
        // When no name character follows, as in "title = ,", name() returns empty, the value is
        // empty and reading stays at the comma.
        joined.append(meaningOf(name()));
      }
      skipBlanks();
      // Parts joined by "#" are concatenated: {A} # " B" gives "A B".
      if (at_ >= text_.size() || text_[at_] != '#') return joined;
      ++at_;
    }
  }

  // Passes over text up to the `close` that ends the group opened before it.
  void skipBalanced(char close, const std::string& what) {
    // Braces nest. On return at_ stands just after the closing character, and running out of text
    // throws.
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '{') {
        ++depth;
      } else if (c == '}' && depth > 0) {
        --depth;
      } else if (c == close && depth == 0) {
        return;
      }
    }
    fail(what + " is not closed before the end of the file");
  }

  // The fields of one entry that make its record.
  struct Fields {
    std::string title, abstract, authorKeywords, keywords, keywordsPlus, year, author, journal,
        bookTitle, doi;

    // Names are compared ignoring case. Both spellings of keywords plus go to the same field.
    void take(std::string_view name, std::string value) {
      if (sameLettersIgnoringCase(name, "title")) {
        title = std::move(value);
      } else if (sameLettersIgnoringCase(name, "abstract")) {
        abstract = std::move(value);
      } else if (sameLettersIgnoringCase(name, "author_keywords")) {
        authorKeywords = std::move(value);
      } else if (sameLettersIgnoringCase(name, "keywords")) {
        keywords = std::move(value);
      } else if (sameLettersIgnoringCase(name, "keywords-plus") ||
                 sameLettersIgnoringCase(name, "keywords_plus")) {
        keywordsPlus = std::move(value);
      } else if (sameLettersIgnoringCase(name, "year")) {
        year = std::move(value);
      } else if (sameLettersIgnoringCase(name, "author")) {
        author = std::move(value);
      } else if (sameLettersIgnoringCase(name, "journal")) {
        journal = std::move(value);
      } else if (sameLettersIgnoringCase(name, "booktitle")) {
        bookTitle = std::move(value);
      } else if (sameLettersIgnoringCase(name, "doi")) {
        doi = std::move(value);
      }
    }

    void fill(RecordInProgress& open) const {
      ExportRecord& record = open.record;
      record.title = textOfLatex(title);
      record.abstract = textOfLatex(abstract);
      // Scopus's "keywords" are its index keywords, Web of Science's the
      // author's own (its Keywords Plus come apart).
      appendItems(record.keywords, textOfLatex(authorKeywords), ';');
      // With an author_keywords field present, "keywords" holds index keywords and goes to the
      // added keywords. Without one, it holds the authors' own keywords and goes to
      // record.keywords.
      appendItems(authorKeywords.empty() ? record.keywords : open.addedKeywords,
                  textOfLatex(keywords), ';');
      appendItems(open.addedKeywords, textOfLatex(keywordsPlus), ';');
      record.year = plainOfLatex(year);
      for (const std::string_view name : namesOf(author))
        appendListItem(record.authors, textOfLatex(name));
      // The book title stands in for the source only when there is no journal.
      record.source = textOfLatex(journal.empty() ? bookTitle : journal);
      record.doi = plainOfLatex(doi);
    }
  };

  std::string_view text_;
  RecordHandOver& out_;
  std::size_t at_ = 0;
  std::size_t counted_ = 0;
  std::vector<std::pair<std::string, std::string>> abbreviations_;
  std::int64_t line_ = 1;
};

}  // namespace

// Records are handed on in the order their entries appear, and problems are reported between them
// as they are met.
void readBibTex(std::string_view text, RecordHandOver& out) {
  BibTexReader(text, out).read();
}

}  // namespace coword
