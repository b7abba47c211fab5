/*
 * Formats a PrepareSummary as the text `coword prepare` prints: one line per export file, then the
 * documents, the terms, the best terms and the command that runs the analysis. prepareProblems
 * turns each file's problems into message lines. counted chooses between singular and plural, and
 * shellWord quotes the folder so that the suggested command can be pasted into a shell.
 */
#include "app/prepare_report.h"

#include "base/comma_list.h"
#include "ui/scripted_reports.h"

namespace coword {
namespace {

std::string counted(std::int64_t count, const char* one, const char* many) {
  // Only exactly 1 takes the singular: 0 gives "0 records", 1 gives "1 record", 2 gives "2
  // records".
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string fileLine(const ExportFileSummary& file) {
  std::string line = file.name + ": " + databaseName(file.format) + ", " +
                     counted(file.records, "record", "records");
  // Zero counts are left out, so a file without problems gives just "name: database, N records".
  if (file.duplicates > 0) line += ", " + counted(file.duplicates, "duplicate", "duplicates") + " dropped";
  if (file.withoutAbstract > 0) line += ", " + std::to_string(file.withoutAbstract) + " without abstract";
  if (file.withoutText > 0) {
    line += ", " + std::to_string(file.withoutText) + " without title or abstract (no document)";
  }
  return line + "\n";
}

// A folder as a shell takes it back: as it is when it holds only safe
// characters, else in single quotes.
std::string shellWord(const std::string& text) {
  // An empty folder name does not count as plain, so it is written as '' and does not vanish from
  // the command.
  const bool plain = !text.empty() && text.find_first_not_of(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-./+,:@%") == std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) {
    // A quote cannot stand inside single quotes, so the quoting is closed, an escaped quote is
    // added and the quoting reopens: it's becomes 'it'\''s'.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

std::string termsLine(const PrepareSummary& summary) {
  std::string line = "Terms kept: " + std::to_string(summary.termsKept) + " of " +
                     counted(summary.candidates, "candidate", "candidates") + ", each in at least " +
                     counted(summary.minimumDocuments, "document", "documents");
  if (summary.minimumLowered) line += " (fewer than 5: a small corpus)";
  return line + "; words.txt lists them, terms.csv every candidate\n";
}

}  // namespace

std::string prepareReport(const PrepareSummary& summary, const std::string& folder) {
  std::string report;
  for (const ExportFileSummary& file : summary.files) report += fileLine(file);
  report += "Documents written: " + std::to_string(summary.documents) + " (text1.txt to text" +
            std::to_string(summary.documents) + ".txt), described in documents.csv\n";
  report += termsLine(summary);
  if (!summary.bestTerms.empty()) report += "Best terms: " + commaList(summary.bestTerms) + "\n";
  report += "Next: ";
  // "." means the working directory, so no cd is added. For the folder "my corpus" with 12
  // documents the line reads: Next: cd 'my corpus' && coword --words words.txt --documents 12.
  if (folder != ".") report += "cd " + shellWord(folder) + " && ";
  report += "coword --words words.txt --documents " + std::to_string(summary.documents) + "\n";
  return report;
}

std::string prepareProblems(const PrepareSummary& summary) {
  std::string messages;
  for (const ExportFileSummary& file : summary.files) {
    for (const ExportProblem& problem : file.problems) {
      std::string where = file.name;
      if (problem.line > 0) where += ", line " + std::to_string(problem.line);
      if (problem.record > 0) where += " (record " + std::to_string(problem.record) + ")";
      messages += scriptedMessage(where + ": " + problem.reason);
    }
  }
  return messages;
}

}  // namespace coword
