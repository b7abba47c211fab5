/*
 * Turns the words after "prepare" into a PrepareCommandLine. Each argument that follows "--", is
 * empty, does not begin with '-', or is "-" alone becomes an export file; every other argument is
 * read as an option that sets a field of the settings. An option's value is the one splitOption
 * splits off the argument itself, or else the next argument. The first bad argument ends parsing
 * with a usage error that carries its message, and help returns at once without reading the rest.
 */
#include "app/prepare_command_line.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "app/option_arguments.h"

namespace coword {
namespace {

// Only the action and the message are set; the settings keep their default values.
PrepareCommandLine usageError(std::string error) {
  PrepareCommandLine line;
  line.action = PrepareCommandLine::Action::UsageError;
  line.error = std::move(error);
  return line;
}

// "title,abstract,keywords" in any order and any subset but the empty one.
std::optional<DocumentFields> fieldsOf(const std::string& text) {
  // All three start false, so a field is on only when it is named; naming one twice changes
  // nothing.
  DocumentFields fields{false, false, false};
  std::size_t start = 0;
  // The test is `<=` so the piece after the last comma is read too, even when it is empty:
  // "title," ends in an empty piece, which matches no name and rejects the whole list, and "" is
  // one empty piece, so the empty subset is refused.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view field(text.data() + start, end - start);
    if (field == "title") fields.title = true;
    else if (field == "abstract") fields.abstract = true;
    else if (field == "keywords") fields.keywords = true;
    else return std::nullopt;
    // For the last piece, end is text.size(), so start becomes size() + 1 and the loop stops.
    start = end + 1;
  }
  return fields;
}

}  // namespace

PrepareCommandLine parsePrepareCommandLine(const std::vector<std::string>& arguments) {
  PrepareCommandLine line;
  PrepareSettings& settings = line.settings;
  bool onlyExports = false;  // after "--"
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // "-" alone is a file name, so "prepare a.txt - b.ris" gives three exports.
    if (onlyExports || arguments[i].empty() || arguments[i][0] != '-' || arguments[i] == "-") {
      settings.exports.push_back(arguments[i]);
      continue;
    }
    const auto option = splitOption(arguments[i]);
    const std::string& name = option.first;
    const std::optional<std::string>& value = option.second;
    // A value inside the option wins; otherwise the next argument is consumed by advancing i, so
    // the loop skips it. That argument is taken even when it begins with '-': "--into --force"
    // sets the folder to "--force".
    const auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    if (name == "--") {
      onlyExports = true;
    } else if (name == "--help" || name == "-h") {
      line.action = PrepareCommandLine::Action::Help;
      return line;
    } else if (name == "--force" && !value) {
      settings.force = true;
    } else if (name == "--into" || name == "--fields" || name == "--terms-from" ||
               name == "--min-documents" || name == "--terms" || name == "--stopwords" ||
               name == "--thesaurus") {
      const std::optional<std::string> given = takeValue();
      // An empty value is refused for every one of these options, so "--into ''" is a usage error
      // and not the working directory.
      if (!given || given->empty()) return usageError(name + " needs a value");
      if (name == "--into") settings.folder = *given;
      if (name == "--stopwords") settings.stopwordsFile = *given;
      if (name == "--thesaurus") settings.thesaurusFile = *given;
      if (name == "--fields") {
        const std::optional<DocumentFields> fields = fieldsOf(*given);
        if (!fields) {
          return usageError("--fields takes title, abstract and keywords, joined by commas, not '" +
                            *given + "'");
        }
        settings.fields = *fields;
      }
      if (name == "--terms-from") {
        if (*given != "text" && *given != "keywords") {
          return usageError("--terms-from is text or keywords, not '" + *given + "'");
        }
        settings.terms.source = *given == "text" ? TermSource::Text : TermSource::Keywords;
      }
      if (name == "--min-documents") {
        // The value must be a whole number from 1 to INT64_MAX as wholeNumberOf reads it; when it
        // is not, the text given is quoted back in the message.
        const std::optional<std::int64_t> minimum = wholeNumberOf(*given, 1, INT64_MAX);
        if (!minimum) {
          return usageError("--min-documents needs a whole number of at least 1, not '" + *given +
                            "'");
        }
        settings.terms.minimumDocuments = *minimum;
      }
      if (name == "--terms") {
        // Bounds 1 to 1023, the same range the help text states.
        const std::optional<std::int64_t> count = wholeNumberOf(*given, 1, 1023);
        if (!count) return usageError("--terms needs a whole number from 1 to 1023, not '" + *given + "'");
        settings.terms.termCount = *count;
      }
    } else {
      // Any other argument that begins with '-' lands here, including a short option other than
      // -h, and it is quoted whole.
      return usageError("unknown argument '" + arguments[i] + "'");
    }
  }
  // This is checked only after every argument has been read. "--help" anywhere returns before this
  // check and needs no exports, while options given alone end here.
  if (settings.exports.empty()) return usageError("prepare needs at least one export file");
  return line;
}

// The defaults shown in parentheses are not set by the parser: a setting whose option is absent
// keeps the value PrepareSettings gives it.
std::string prepareUsageText() {
  return "Usage: coword prepare [options] EXPORT...\n"
         "\n"
         "Makes database exports into a corpus for the analysis: the documents\n"
         "text1.txt ... textN.txt (one per work, duplicates dropped), documents.csv\n"
         "(what each document is), and a suggested word list words.txt with every\n"
         "candidate term in terms.csv. Reads Web of Science (plain text and tab-\n"
         "delimited), Scopus CSV, RIS, PubMed/MEDLINE, BibTeX and OpenAlex JSON,\n"
         "found from the content; several files and sources at once.\n"
         "\n"
         "  --into DIR            write the corpus into DIR (made when missing)\n"
         "                        instead of the working directory\n"
         "  --fields LIST         what a document holds: title, abstract,\n"
         "                        keywords, joined by commas (title,abstract)\n"
         "  --terms-from SOURCE   text: terms found in the documents' text;\n"
         "                        keywords: the records' keywords (text)\n"
         "  --min-documents N     a term must occur in N documents (5, fewer for\n"
         "                        small corpora)\n"
         "  --terms N             how many terms words.txt suggests, 1 to 1023 (250)\n"
         "  --stopwords FILE      more words that never start or end a term, one a\n"
         "                        line\n"
         "  --thesaurus FILE      label<TAB>replace by: each label is written as its\n"
         "                        replacement in the documents; an empty replacement\n"
         "                        keeps the term from the suggestions\n"
         "  --force               replace the corpus the folder holds\n"
         "  -h, --help            this text\n"
         "\n"
         "Exit status: 0 done, 1 an export could not be read or a file not\n"
         "written (nothing is left half written), 2 usage error or a folder that\n"
         "holds a corpus already, 129/130/143 ended by a signal.\n";
}

}  // namespace coword
