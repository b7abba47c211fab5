/*
 * Turns the program's arguments into a CommandLine, and supplies the help, usage-error and version
 * texts. parseCommandLine walks the arguments once, in order. A help or version option ends the
 * walk at once, and the first bad argument ends it with a UsageError line that carries the
 * message. The rules that tie options together are checked after the walk, so the order of the
 * options does not matter for them: --words needs --documents, and --drop-absent and --ratio need
 * a scripted run. usageErrorText puts the error in the program's message form and points to the
 * matching --help.
 */
#include "app/command_line.h"

#include <cstdint>

#include "app/option_arguments.h"
#include "ui/scripted_reports.h"

namespace coword {
namespace {

// Starts from a fresh line, so nothing parsed before the error survives in the result.
CommandLine usageError(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::UsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // --ratio is kept as text until after the loop, because its check needs --words and --documents,
  // which may come later on the line.
  std::optional<std::string> ratio;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Named parts, not a structured binding: the lambda below captures them.
    const auto option = splitOption(arguments[i]);
    const std::string& name = option.first;
    const std::optional<std::string>& value = option.second;
    // Gives the "=value" part when there is one; otherwise it takes the next argument and advances
    // i so the loop skips it. For example, "--words a.txt" consumes "a.txt". The next argument is
    // taken even when it starts with "--": "--words --verbose" makes "--verbose" the word file.
    const auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    // Help and version win only if they come before any bad argument, because the walk stops at
    // the first of these in argument order.
    if (name == "--help" || name == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (name == "--version" || name == "-V") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    // A flag written with a value, such as "--timings=yes", matches no branch and ends as an
    // unknown argument.
    if (name == "--timings" && !value) {
      line.timings = true;
    } else if (name == "--resolution") {
      const std::optional<std::string> given = takeValue();
      if (!given) return usageError(name + " needs a value");
      const std::optional<double> resolution = positiveNumberOf(*given);
      if (!resolution) return usageError("--resolution needs a number above 0, not '" + *given + "'");
      line.resolution = *resolution;
    } else if (name == "--verbose" && !value) {
      line.verbose = true;
    } else if (name == "--drop-absent" && !value) {
      line.dropAbsent = true;
    } else if (name == "--words" || name == "--documents" || name == "--ratio") {
      const std::optional<std::string> given = takeValue();
      if (!given) return usageError(name + " needs a value");
      if (name == "--words") line.wordFile = *given;
      if (name == "--ratio") ratio = *given;
      if (name == "--documents") {
        // INT64_MAX only removes the upper bound; the real rule is at least 1.
        line.documentCount = wholeNumberOf(*given, 1, INT64_MAX);
        if (!line.documentCount)
          return usageError("--documents needs a whole number of at least 1, not '" + *given + "'");
      }
    } else {
      // The argument is quoted as typed, including any "=value" part.
      return usageError("unknown argument '" + arguments[i] + "'");
    }
  }
  // Neither option means the dialogue; exactly one of them is an error.
  if (line.wordFile.has_value() != line.documentCount.has_value()) {
    return usageError("--words and --documents go together");
  }
  if (line.dropAbsent && !line.scripted()) {
    return usageError("--drop-absent needs --words and --documents");
  }
  if (ratio) {
    if (!line.scripted()) return usageError("--ratio needs --words and --documents");
    // The match is exact and case-sensitive, so "Yes" is refused.
    if (*ratio != "yes" && *ratio != "no") {
      return usageError("--ratio is yes or no, not '" + *ratio + "'");
    }
    // A repeated option keeps its last value, as --words, --documents and --resolution do in the
    // loop.
    line.ratio = *ratio == "yes";
  }
  return line;
}

std::string usageText() {
  return "Usage: coword\n"
         "       coword --words FILE --documents N [--ratio yes|no] [--resolution X]\n"
         "              [--drop-absent] [--timings] [--verbose]\n"
         "       coword prepare [options] EXPORT...   (coword prepare --help)\n"
         "       coword evolution --words FILE [--periods P] ...   (coword evolution --help)\n"
         "       coword --help | --version\n"
         "\n"
         "Co-word analysis of the documents text1.txt, text2.txt, ... (found ignoring\n"
         "case) in the working directory, which it fills with tables and network\n"
         "files: run it in a directory of its own. 'coword prepare' makes database\n"
         "exports (Web of Science, Scopus, RIS, PubMed, BibTeX, OpenAlex) into such\n"
         "documents and suggests a word file.\n"
         "\n"
         "Without arguments it asks on the console for the word file and the number\n"
         "of documents. With them it runs without screens or questions:\n"
         "  --words FILE      the word file, one word or phrase per line; the path as\n"
         "                    given, any extension\n"
         "  --documents N     the number of documents, a whole number of at least 1\n"
         "  --ratio yes|no    also run the observed/expected ratio routine (no)\n"
         "  --drop-absent     leave out the words that occur in no document (named in\n"
         "                    a warning) instead of stopping the analysis there\n"
         "  --timings         print the time of every phase on standard error\n"
         "  --resolution X    finer (above 1) or coarser (below 1) themes (1); also\n"
         "                    without --words\n"
         "  --verbose         failure reports with their error code and call trace\n"
         "  -h, --help        this text\n"
         "  -V, --version     the program's version\n"
         "The result figures go to standard output, one labelled line each; messages\n"
         "go to standard error, each starting with 'coword: '.\n"
         "\n"
         "Exit status:\n"
         "  0    done, or cancelled with Alt+C\n"
         "  1    a failure ended the run\n"
         "  2    usage error\n"
         "  129  ended by SIGHUP (the terminal went away)\n"
         "  130  interrupted with Ctrl+C\n"
         "  143  ended by SIGTERM\n";
}

std::string usageErrorText(const std::string& error, const std::string& command) {
  // An empty command gives "Try 'coword --help'."; "prepare" gives "Try 'coword prepare --help'.".
  return scriptedMessage(error) + "Try 'coword " + (command.empty() ? "" : command + " ") + "--help'.\n";
}

std::string versionText() {
  // COWORD_VERSION is a macro, so it must expand to a C string for this concatenation to compile.
  return std::string("coword ") + COWORD_VERSION + "\n";
}

}  // namespace coword
