#include "prepare/prepare_corpus.h"

#include <memory>
#include <utility>

#include "base/disk.h"
#include "prepare/background_document_writing.h"
#include "prepare/background_term_counting.h"
#include "prepare/copyright_notice.h"
#include "prepare/duplicate_records.h"
#include "prepare/prepared_tables.h"
#include "prepare/staged_corpus.h"
#include "prepare/thesaurus.h"

namespace coword {
namespace {

using Status = PrepareOutcome::Status;

// How often (in records) progress is told and a stop is looked for.
constexpr std::int64_t kRecordsBetweenChecks = 256;
// Records without text named one by one per file; the rest are counted.
constexpr std::int64_t kRecordsNamed = 20;

PrepareOutcome outcomeOf(Status status, std::string message) {
  PrepareOutcome outcome;
  outcome.status = status;
  outcome.message = std::move(message);
  return outcome;
}

// For example cannot("write", "documents.csv", error) gives "cannot write documents.csv: "
// followed by the system's reason for that error number.
std::string cannot(const std::string& what, const std::string& path, int error) {
  return "cannot " + what + " " + path + ": " + systemReason(error);
}

// The lines of a stopword file, without blanks around them; empty lines
// left out.
std::vector<std::string> stopwordLines(const std::string& bytes) {
  std::vector<std::string> words;
  std::size_t start = 0;
  // Using <= lets a last line without a newline be read. Traced on "a\r\n b\n": the lines are
  // "a\r", " b" and the empty tail at start 6, which gives "a" and "b". Empty bytes give no words.
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty()) words.emplace_back(line);
    start = end + 1;
  }
  return words;
}

// The settings' own files: the stopwords added and the thesaurus.
struct TermInputs {
  TermSuggestionSettings terms;
  Thesaurus thesaurus;
};

std::optional<std::string> readTermInputs(const PrepareSettings& settings, TermInputs& inputs) {
  // The settings' stopwords are copied first, so the file's words are added to them rather than
  // replacing them.
  inputs.terms = settings.terms;
  std::string bytes;
  if (settings.stopwordsFile) {
    if (const int error = readWholeFile(*settings.stopwordsFile, bytes)) {
      return cannot("read the stopword file", *settings.stopwordsFile, error);
    }
    for (std::string& word : stopwordLines(bytes)) inputs.terms.extraStopwords.push_back(word);
  }
  if (settings.thesaurusFile) {
    if (const int error = readWholeFile(*settings.thesaurusFile, bytes)) {
      return cannot("read the thesaurus", *settings.thesaurusFile, error);
    }
    ThesaurusReading reading = readThesaurus(bytes);
    // A thesaurus that does not read cleanly fails the whole prepare; no part of it is used.
    if (!reading.error.empty()) return "thesaurus " + *settings.thesaurusFile + ": " + reading.error;
    inputs.thesaurus = Thesaurus(std::move(reading.entries));
  }
  return std::nullopt;
}

// Files that cannot be opened, or report a size of zero or less, add nothing. This total only
// scales the progress; an unreadable export fails later, in readExportFile.
std::int64_t totalBytes(const std::vector<std::string>& exports) {
  std::int64_t total = 0;
  for (const std::string& path : exports) {
    int error = 0;
    if (std::unique_ptr<File> file = disk().open(path, OpenMode::Read, error)) {
      const std::int64_t size = file->size();
      if (size > 0) total += size;
    }
  }
  return total;
}

// One prepare: the documents and the table of documents written into the
// staging folder as the records come, the term candidates counted beside.
class Preparation {
 public:
  // thesaurus_ refers into inputs, so inputs must outlive the Preparation; prepareCorpus keeps
  // both as locals, with inputs declared first.
  Preparation(const PrepareSettings& settings, const PrepareHooks& hooks, TermInputs& inputs,
              StagedCorpus& staged)
      : settings_(settings),
        hooks_(hooks),
        thesaurus_(inputs.thesaurus),
        staged_(staged),
        suggester_(inputs.terms, inputs.thesaurus) {
    progress_.bytesTotal = totalBytes(settings.exports);
  }

  // Must run before any readExportFile, because takeRecord uses writing_. The table is added to
  // the staging before it is opened, so that the commit moves it; its header row is the first
  // thing written.
  std::optional<PrepareOutcome> openDocumentsTable() {
    staged_.add(kDocumentsTable);
    int error = 0;
    std::unique_ptr<File> file =
        disk().open(staged_.stagedPath(kDocumentsTable), OpenMode::CreateWrite, error);
    if (!file) return outcomeOf(Status::Failed, cannot("write", kDocumentsTable, error));
    documentsTable_ = std::make_unique<SequentialWriter>(std::move(file));
    documentsTable_->write(documentsTableHeader());
    writing_ = std::make_unique<BackgroundDocumentWriting>(*documentsTable_, counting_);
    return std::nullopt;
  }

  std::optional<PrepareOutcome> readExportFile(const std::string& path) {
    std::string bytes;
    if (const int error = readWholeFile(path, bytes)) {
      return outcomeOf(Status::Failed, cannot("read the export", path, error));
    }
    // The summary is added before reading so takeRecord can count into it. The reference stays
    // valid because no other file is added to summary_.files until this call returns.
    ExportFileSummary& file = summary_.files.emplace_back();
    file.name = path;
    ExportReading reading =
        readExport(bytes, [&](ExportRecord&& record) { takeRecord(file, std::move(record)); });
    progress_.bytesRead += static_cast<std::int64_t>(bytes.size());
    tellProgress();
    // A refused format fails the prepare even if some records were already taken from the file.
    if (!reading.format) return outcomeOf(Status::Failed, path + ": " + reading.refusal);
    file.format = *reading.format;
    file.problems = std::move(reading.problems);
    // The records without text go after the reader's own problems, so a file's list is not in line
    // order as a whole.
    file.problems.insert(file.problems.end(), recordProblems_.begin(), recordProblems_.end());
    recordProblems_.clear();
    // Write failures are reported here, once per file, and before a stop; takeRecord has meanwhile
    // skipped the records that came after.
    if (writing_->failed()) return outcomeOf(Status::Failed, writing_->failure());
    if (stopped_) return outcomeOf(Status::Stopped, "stopped");
    return std::nullopt;
  }

  // The writing is finished before the table is flushed, so the flush comes after everything
  // handed to the writer. Resetting the writer then lets the file go before the commit.
  std::optional<PrepareOutcome> finishDocumentsTable() {
    writing_->finish();
    if (writing_->failed()) return outcomeOf(Status::Failed, writing_->failure());
    if (const int error = documentsTable_->flush()) {
      return outcomeOf(Status::Failed, cannot("write", kDocumentsTable, error));
    }
    documentsTable_.reset();
    return std::nullopt;
  }

  TermSuggestion suggestTerms() {
    // The counting is finished before the rereading, and the suggester gets the documents by their
    // 0-based place: the range [0, 3) reads documents 1, 2 and 3, matching the numbering from 1 in
    // writeDocument.
    counting_.finish();
    DocumentRereading rereading;
    rereading.documents = static_cast<std::size_t>(summary_.documents);
    rereading.readRange = [this](std::size_t first, std::size_t end,
                                 const std::function<void(std::string_view)>& read) {
      std::string text;
      for (std::size_t document = first; document < end; ++document) {
        // A document that cannot be read again counts as empty: its terms
        // are then not found, and not suggested.
        const auto number = static_cast<std::int64_t>(document) + 1;
        if (readWholeFile(staged_.stagedPath(preparedDocumentName(number)), text) != 0) text.clear();
        read(text);
      }
    };
    return suggester_.finish(rereading);
  }

  PrepareSummary& summary() { return summary_; }

 private:
  // Once writing has failed or a stop was asked for, the rest of the file's records are passed
  // over without being counted.
  void takeRecord(ExportFileSummary& file, ExportRecord&& record) {
    if (writing_->failed() || stopped_) return;
    ++file.records;
    // progress_.records counts across all files, duplicates included, so progress is told and a
    // stop looked for at record 256, 512 and so on. A stop only sets the flag, and readExportFile
    // reports it when the file has been read.
    if (++progress_.records % kRecordsBetweenChecks == 0) {
      tellProgress();
      if (hooks_.stopRequested && hooks_.stopRequested()) stopped_ = true;
    }
    // Duplicates are checked before anything else, so they are counted neither as without abstract
    // nor as without text.
    if (duplicates_.seenBefore(record)) {
      ++file.duplicates;
      return;
    }
    record.abstract = withoutCopyrightNotices(record.abstract);
    if (record.abstract.empty()) ++file.withoutAbstract;
    std::string text = documentTextOf(record, settings_.fields, thesaurus_);
    if (text.empty()) {
      // Only the first 20 such records of each file get a problem entry; withoutText keeps
      // counting past them.
      if (++file.withoutText <= kRecordsNamed) {
        const bool bare = record.title.empty() && record.abstract.empty();
        recordProblems_.push_back({record.line, record.exportRecord,
                                   bare ? "neither title nor abstract: no document"
                                        : "nothing in the fields taken: no document"});
      }
      return;
    }
    writeDocument(std::move(text), std::move(record), file.name);
  }

  void writeDocument(std::string&& text, ExportRecord&& record, const std::string& exportFile) {
    // Documents are numbered from 1 in the order they are written, so summary_.documents is both
    // the count and the latest number.
    const std::int64_t document = ++summary_.documents;
    DocumentToWrite written;
    written.name = preparedDocumentName(document);
    written.path = staged_.stagedPath(written.name);
    // The document is added to the staging before it is handed to the writer, so the commit
    // includes it.
    staged_.add(written.name);
    written.text = std::move(text);
    written.tableRow = documentsTableRow(document, record, exportFile);
    written.keywords = std::move(record.keywords);
    writing_->add(std::move(written));
  }

  void tellProgress() {
    if (hooks_.progress) hooks_.progress(progress_);
  }

  const PrepareSettings& settings_;
  const PrepareHooks& hooks_;
  const Thesaurus& thesaurus_;
  StagedCorpus& staged_;
  TermSuggester suggester_;
  BackgroundTermCounting counting_{suggester_};
  DuplicateRecords duplicates_;
  std::unique_ptr<SequentialWriter> documentsTable_;
  // Declared after the table and the counting it feeds, so that it ends first.
  std::unique_ptr<BackgroundDocumentWriting> writing_;
  PrepareSummary summary_;
  PrepareProgress progress_;
  std::vector<ExportProblem> recordProblems_;  // of the file being read
  bool stopped_ = false;
};

std::optional<std::string> writeStagedFile(StagedCorpus& staged, const char* name,
                                           const std::string& text) {
  // Added to the staging before the write, as with the documents.
  staged.add(name);
  if (const int error = writeWholeFile(staged.stagedPath(name), text)) return cannot("write", name, error);
  return std::nullopt;
}

void summariseTerms(const TermSuggestion& suggestion, PrepareSummary& summary) {
  constexpr std::size_t kBestShown = 20;
  // bestTerms takes the first 20 kept candidates in the order of suggestion.candidates.
  summary.termsKept = suggestion.keptCount();
  summary.candidates = static_cast<std::int64_t>(suggestion.candidates.size());
  summary.minimumDocuments = suggestion.minimumDocuments;
  summary.minimumLowered = suggestion.minimumLowered;
  for (const TermCandidate& candidate : suggestion.candidates) {
    if (candidate.kept && summary.bestTerms.size() < kBestShown) summary.bestTerms.push_back(candidate.term);
  }
}

std::optional<PrepareOutcome> refusalOf(const PrepareSettings& settings) {
  if (settings.force) return std::nullopt;
  if (const std::optional<std::string> taken = corpusNameTaken(settings.folder)) {
    // The folder "." is named "this folder" in the message; any other folder is named by its path.
    const std::string where = settings.folder == "." ? "this folder" : settings.folder;
    return outcomeOf(Status::Refused, where + " already holds " + *taken +
                                          "; prepare into an empty folder (--into DIR) or "
                                          "replace that corpus with --force");
  }
  return std::nullopt;
}

// A new folder is staged whole beside its place; into an existing one (or
// where nothing can be made beside it) the files are staged inside it.
std::optional<PrepareOutcome> openStaging(const std::string& folder, StagedCorpus& staged) {
  // A folder that does not exist is first staged as a whole new folder beside its place. If that
  // fails, no error is shown: the folder is made and the files are staged inside it, as for a
  // folder that already exists.
  if (!disk().exists(folder)) {
    if (staged.openForNewFolder(folder) == 0) return std::nullopt;
    if (const int error = disk().makeDirectory(folder)) {
      return outcomeOf(Status::Failed, cannot("make the folder", folder, error));
    }
  }
  if (const int error = staged.open(folder)) {
    return outcomeOf(Status::Failed, cannot("write into the folder", folder, error));
  }
  return std::nullopt;
}

}  // namespace

PrepareOutcome prepareCorpus(const PrepareSettings& settings, const PrepareHooks& hooks) {
  // The refusal and the term inputs are checked before any staging is opened, so neither leaves
  // files behind.
  if (std::optional<PrepareOutcome> refusal = refusalOf(settings)) return std::move(*refusal);
  TermInputs inputs;
  if (std::optional<std::string> problem = readTermInputs(settings, inputs)) {
    return outcomeOf(Status::Failed, std::move(*problem));
  }
  StagedCorpus staged;
  if (std::optional<PrepareOutcome> failed = openStaging(settings.folder, staged)) return std::move(*failed);
  Preparation preparation(settings, hooks, inputs, staged);
  if (std::optional<PrepareOutcome> failed = preparation.openDocumentsTable()) return std::move(*failed);
  for (const std::string& path : settings.exports) {
    if (std::optional<PrepareOutcome> failed = preparation.readExportFile(path)) return std::move(*failed);
  }
  if (std::optional<PrepareOutcome> failed = preparation.finishDocumentsTable()) return std::move(*failed);
  PrepareSummary& summary = preparation.summary();
  // Checked before term suggestion, which would have no documents to read.
  if (summary.documents == 0) {
    return outcomeOf(Status::Failed, "no record of the exports has a title or an abstract: "
                                     "there is no document to write");
  }
  const TermSuggestion suggestion = preparation.suggestTerms();
  summariseTerms(suggestion, summary);
  // The message uses the minimum after the suggester has settled it, which may be lowered.
  if (summary.termsKept == 0) {
    return outcomeOf(Status::Failed,
                     "no term occurs in " + std::to_string(summary.minimumDocuments) +
                         " documents or more; try a smaller --min-documents");
  }
  if (std::optional<std::string> problem = writeStagedFile(staged, kTermsTable, termsTable(suggestion))) {
    return outcomeOf(Status::Failed, std::move(*problem));
  }
  if (std::optional<std::string> problem =
          writeStagedFile(staged, kPreparedWordList, suggestedWordList(suggestion))) {
    return outcomeOf(Status::Failed, std::move(*problem));
  }
  std::string failedName;
  // On failure the commit names, through failedName, the file it could not move.
  if (const int error = staged.commit(failedName)) {
    return outcomeOf(Status::Failed, cannot("move into place", failedName, error));
  }
  // The status is Done by default and the message stays empty.
  PrepareOutcome done;
  done.summary = std::move(summary);
  return done;
}

}  // namespace coword
