// `coword prepare`: database exports made into a corpus folder that the
// analysis runs on unchanged. Every export is read (its format found from its
// content), each work kept once, each record with a title or an abstract
// made into a document text<k>.txt and a row of documents.csv, and a word
// list suggested from the documents (words.txt, terms.csv). Nothing is
// printed here: the outcome says what happened, the caller shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "prepare/document_text.h"
#include "prepare/export_reading.h"
#include "prepare/term_suggestion.h"

namespace coword {

struct PrepareSettings {
  std::vector<std::string> exports;  // paths, in the order given
  std::string folder = ".";          // where the corpus goes
  DocumentFields fields;
  TermSuggestionSettings terms;
  std::optional<std::string> stopwordsFile;
  std::optional<std::string> thesaurusFile;
  bool force = false;  // replace a corpus the folder holds
};

// What became of the records of one export file.
struct ExportFileSummary {
  std::string name;  // as given
  ExportFormat format = ExportFormat::Ris;
  std::int64_t records = 0;
  std::int64_t duplicates = 0;       // dropped: works seen before
  std::int64_t withoutAbstract = 0;  // kept as documents of their title alone
  std::int64_t withoutText = 0;      // no document: neither title nor abstract
  std::vector<ExportProblem> problems;
};

struct PrepareSummary {
  std::vector<ExportFileSummary> files;
  std::int64_t documents = 0;
  std::int64_t termsKept = 0;
  std::int64_t candidates = 0;
  std::int64_t minimumDocuments = 0;
  bool minimumLowered = false;
  // The first of the kept terms, best first, for the report.
  std::vector<std::string> bestTerms;
};

struct PrepareOutcome {
  enum class Status {
    Done,
    Refused,  // the folder already holds a corpus (without --force)
    Failed,   // an input could not be read or a file not written
    Stopped,  // the caller asked to stop
  };
  Status status = Status::Done;
  std::string message;  // why, when not done
  PrepareSummary summary;
};

struct PrepareProgress {
  std::int64_t bytesRead = 0;  // of all exports
  std::int64_t bytesTotal = 0;
  std::int64_t records = 0;
};

struct PrepareHooks {
  // Called now and then while the exports are read.
  std::function<void(const PrepareProgress&)> progress;
  // Asked now and then; true stops the prepare, which leaves nothing behind.
  std::function<bool()> stopRequested;
};

PrepareOutcome prepareCorpus(const PrepareSettings& settings, const PrepareHooks& hooks);

}  // namespace coword
