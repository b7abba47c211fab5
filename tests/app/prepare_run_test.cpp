// `coword prepare` as a user runs it: exports in, a corpus folder out that
// the analysis runs on to the end; a folder that holds a corpus refused; an
// export it cannot read, a file it cannot write or a signal leaving the
// folder as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program_launch.h"
#include "program_runner.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using testing_support::Finished;
using testing_support::runWithPipes;

// Record k takes row k % 3: titles join its first two entries and abstracts use all three, so
// records 1, 2 and 3 fall on the second, third and first row.
const char* const kTopics[][3] = {
    {"Balloon guide catheter", "stroke thrombectomy", "first pass recanalization"},
    {"Co-word analysis", "science mapping", "keyword networks"},
    {"Deep learning", "image segmentation", "convolutional networks"},
};

// A PubMed export of `count` records on three topics, with 6-space
// continuation lines; record k has the DOI 10.9/k.
std::string pubMedExport(int first, int count) {
  // Record k gets PMID 1000 + k, year 2000 + k % 7, journal k % 2 and one author; for k = 2 that
  // is 1002, 2002 and Journal 0, the values the documents table must show for text2.txt. The
  // abstract wraps after "improved", and the document must join the two parts with one space and
  // drop the notice after "patients.". A blank line ends each record.
  std::string text;
  for (int k = first; k < first + count; ++k) {
    const auto& topic = kTopics[k % 3];
    text += "PMID- " + std::to_string(1000 + k) + "\r\n";
    text += "DP  - " + std::to_string(2000 + k % 7) + " Mar\r\n";
    text += "TI  - " + std::string(topic[0]) + " and " + topic[1] + " in study " +
            std::to_string(k) + ".\r\n";
    text += "AB  - We report " + std::string(topic[1]) + " with " + topic[2] + ". The " +
            topic[0] + " improved\r\n      " + topic[2] + " in patients. \xC2\xA9 2019 Elsevier "
            "B.V. All rights reserved.\r\n";
    text += "AU  - Doe J\r\nJT  - Journal " + std::to_string(k % 2) + "\r\n";
    text += "LID - 10.9/" + std::to_string(k) + " [doi]\r\n\r\n";
  }
  return text;
}

// The same works as RIS, for a second export that overlaps the first.
std::string risExport(int first, int count) {
  // These records carry no author, journal or PMID, so their table rows leave authors, source and
  // record_id empty; record 34 gets year 2000 + 34 % 7 = 2006, on the second topic row.
  std::string text;
  for (int k = first; k < first + count; ++k) {
    const auto& topic = kTopics[k % 3];
    text += "TY  - JOUR\r\nTI  - " + std::string(topic[0]) + " and " + topic[1] + " in study " +
            std::to_string(k) + ".\r\n";
    text += "AB  - We report " + std::string(topic[1]) + " with " + topic[2] + ".\r\n";
    text += "PY  - " + std::to_string(2000 + k % 7) + "\r\nDO  - 10.9/" + std::to_string(k) +
            "\r\nER  - \r\n";
  }
  return text;
}

// Splits on LF and drops one trailing CR per line; a last line without LF still counts, a final LF
// adds no empty line, and inner blank lines stay, so "a\r\n\r\nb" gives {"a", "", "b"}.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The snapshot of the scratch folder that the tests take before a run and compare after it, to
// show the run changed nothing.
std::map<std::string, std::string> folderFiles() { return testing::folderFiles("."); }

class PrepareRun : public testing::ScratchDirectoryTest {};

TEST_F(PrepareRun, ExportsBecomeACorpusTheAnalysisRunsToTheEnd) {
  writeFile("pubmed.nbib", pubMedExport(1, 30));
  writeFile("more.ris", risExport(25, 10));  // 25..30 are duplicates of the first
  // Records 25 to 30 are the same works, with the same titles, years and DOIs, in both exports, so
  // 30 + 10 - 6 = 34 documents are expected: text1 to text34, and a table of a header plus 34
  // rows.
  const Finished prepared = runWithPipes({"prepare", "pubmed.nbib", "more.ris"}, "");
  ASSERT_EQ(prepared.status, 0) << prepared.err;
  EXPECT_NE(prepared.out.find("pubmed.nbib: PubMed, 30 records"), std::string::npos) << prepared.out;
  EXPECT_NE(prepared.out.find("more.ris: RIS, 10 records, 6 duplicates dropped"), std::string::npos)
      << prepared.out;
  EXPECT_NE(prepared.out.find("Documents written: 34 "), std::string::npos) << prepared.out;
  EXPECT_NE(prepared.out.find("Next: coword --words words.txt --documents 34\n"), std::string::npos)
      << prepared.out;

  // The document of a record: its title line and its abstract line, the
  // publisher's notice left out.
  EXPECT_EQ(readFile("text2.txt"),
            "Deep learning and image segmentation in study 2.\r\n"
            "We report image segmentation with convolutional networks. The Deep learning "
            "improved convolutional networks in patients.\r\n");
  EXPECT_FALSE(fileExists("text35.txt"));
  const std::vector<std::string> table = linesOf(readFile("documents.csv"));
  ASSERT_EQ(table.size(), 35u);
  EXPECT_EQ(table[0], "document,file,year,title,authors,source,doi,database,record_id,export_file,"
                      "export_record");
  EXPECT_EQ(table[2], "2,text2.txt,2002,Deep learning and image segmentation in study 2.,Doe J,"
                      "Journal 0,10.9/2,PubMed,1002,pubmed.nbib,2");
  // export_record is 10 because record 34 is the tenth of more.ris, which holds records 25 to 34.
  EXPECT_EQ(table[34], "34,text34.txt,2006,Co-word analysis and science mapping in study 34.,,,"
                       "10.9/34,RIS,,more.ris,10");
  const std::vector<std::string> words = linesOf(readFile("words.txt"));
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(linesOf(readFile("terms.csv"))[0], "term,documents,occurrences,relevance,kept,reason");

  // The analysis runs on the 34 documents the Next line named and must get as far as its report,
  // which prints the mean cosine.
  const Finished analysed =
      runWithPipes({"--words", "words.txt", "--documents", "34", "--ratio", "yes"}, "");
  EXPECT_EQ(analysed.status, 0) << analysed.err;
  EXPECT_NE(analysed.out.find(" mean cosine: "), std::string::npos) << analysed.out;
}

TEST_F(PrepareRun, AFolderHoldingACorpusIsRefusedUnlessForced) {
  writeFile("pubmed.nbib", pubMedExport(1, 12));
  writeFile("TEXT1.TXT", "my own document\r\n");
  writeFile("Text7.txt", "another\r\n");
  // The snapshot holds both hand-made documents; the refusal, with exit status 2, must change no
  // file, and its message names TEXT1.TXT alone although Text7.txt is there too.
  const auto before = folderFiles();
  const Finished refused = runWithPipes({"prepare", "pubmed.nbib"}, "");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "coword: this folder already holds TEXT1.TXT; prepare into an empty folder (--into "
            "DIR) or replace that corpus with --force\n");
  EXPECT_EQ(folderFiles(), before);

  const Finished forced = runWithPipes({"prepare", "--force", "pubmed.nbib"}, "");
  ASSERT_EQ(forced.status, 0) << forced.err;
  // The old documents are gone in whatever case they were named: the
  // analysis, which finds documents in any case, sees only the new corpus.
  EXPECT_FALSE(fileExists("TEXT1.TXT"));
  EXPECT_FALSE(fileExists("Text7.txt"));
  EXPECT_TRUE(fileExists("text12.txt"));
}

TEST_F(PrepareRun, IntoAFolderOfItsOwnTheNextCommandGoesThere) {
  writeFile("pubmed.nbib", pubMedExport(1, 9));
  // The folder name holds a space, so the Next line must quote it for a shell.
  const Finished prepared = runWithPipes({"prepare", "--into", "my corpus", "pubmed.nbib"}, "");
  ASSERT_EQ(prepared.status, 0) << prepared.err;
  EXPECT_NE(prepared.out.find("Next: cd 'my corpus' && coword --words words.txt --documents 9\n"),
            std::string::npos)
      << prepared.out;
  EXPECT_TRUE(fileExists("my corpus/text9.txt"));
  EXPECT_TRUE(fileExists("my corpus/words.txt"));
}

// Whatever stops a prepare, the folder is left as it was: no documents, no
// tables, no staging folder.
TEST_F(PrepareRun, WhatCannotBeReadOrWrittenLeavesTheFolderAsItWas) {
  writeFile("pubmed.nbib", pubMedExport(1, 12));
  writeFile("notes.txt", "Dear colleague,\nhere are the papers.\n");
  const auto before = folderFiles();

  // notes.txt is in no export format: the run fails with status 1 and quotes the file's first
  // line, and the readable pubmed.nbib must not have left anything behind either.
  const Finished unknown = runWithPipes({"prepare", "pubmed.nbib", "notes.txt"}, "");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("coword: notes.txt: "), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("Dear colleague,"), std::string::npos) << unknown.err;
  EXPECT_EQ(folderFiles(), before);

  const Finished missing = runWithPipes({"prepare", "gone.ris"}, "");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "coword: cannot read the export gone.ris: No such file or directory\n");
  EXPECT_EQ(folderFiles(), before);

  // A file size limit of 64 KiB: the documents table outgrows it.
  writeFile("big.nbib", pubMedExport(1, 3000));
  // A second snapshot because big.nbib itself is now part of the folder.
  const auto withBig = folderFiles();
  testing_support::Launch limited = testing_support::Launch::scripted({"prepare", "big.nbib"});
  // 65536 bytes becomes the child's soft and hard RLIMIT_FSIZE; 3000 records outgrow it, so a
  // write fails with "File too large", the run exits 1, and no partial file may stay.
  limited.withFileSizeLimit(64 * 1024);
  const testing_support::Ended full = testing_support::launch(limited);
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("File too large"), std::string::npos) << full.err;
  EXPECT_EQ(folderFiles(), withBig);
}

TEST_F(PrepareRun, ASignalStopsItAndLeavesNothingBehind) {
  // 200000 records keep the writing going long enough for the watch to catch it midway.
  writeFile("big.nbib", pubMedExport(1, 200000));
  const auto before = folderFiles();
  bool sent = false;
  // The runner calls this watch until it returns true, so SIGTERM is sent once, at the first
  // directory the scratch folder shows.
  const Finished stopped = runWithPipes({"prepare", "big.nbib"}, "", [&](pid_t pid) {
    // Once the staging folder is there, the documents are being written.
    for (const auto& entry : fs::directory_iterator(".")) {
      if (entry.is_directory() && !sent) {
        ::kill(pid, SIGTERM);
        sent = true;
      }
    }
    return sent;
  });
  ASSERT_TRUE(sent);
  // 143 is 128 plus SIGTERM's 15, returned by the program as its own exit status, since
  // runWithPipes reports a death by signal as -1.
  EXPECT_EQ(stopped.status, 143);
  EXPECT_EQ(stopped.err, "coword: stopped; nothing was written\n");
  EXPECT_EQ(folderFiles(), before);
  for (const auto& entry : fs::directory_iterator(".")) EXPECT_FALSE(entry.is_directory());
}

TEST_F(PrepareRun, UsageErrorsSayWhatIsWrong) {
  // No x.ris is ever written, so each case must fail on its arguments, exit 2 and end its message
  // with the hint line, before any export is read.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"prepare"}, "coword: prepare needs at least one export file\n"},
      {{"prepare", "--terms", "2000", "x.ris"}, "coword: --terms needs a whole number from 1 to 1023, not '2000'\n"},
      {{"prepare", "--fields", "title,body", "x.ris"},
       "coword: --fields takes title, abstract and keywords, joined by commas, not 'title,body'\n"},
      {{"prepare", "--terms-from", "abstracts", "x.ris"}, "coword: --terms-from is text or keywords, not 'abstracts'\n"},
      {{"prepare", "--min-documents", "0", "x.ris"},
       "coword: --min-documents needs a whole number of at least 1, not '0'\n"},
      {{"prepare", "--into"}, "coword: --into needs a value\n"},
      {{"prepare", "--frobnicate", "x.ris"}, "coword: unknown argument '--frobnicate'\n"},
  };
  for (const auto& c : cases) {
    const Finished finished = runWithPipes(c.arguments, "");
    EXPECT_EQ(finished.status, 2);
    EXPECT_EQ(finished.err, std::string(c.message) + "Try 'coword prepare --help'.\n");
  }
  const Finished help = runWithPipes({"prepare", "--help"}, "");
  EXPECT_EQ(help.status, 0);
  // rfind from position 0 can match only at the start, so this checks that the help begins with
  // the usage line.
  EXPECT_EQ(help.out.rfind("Usage: coword prepare [options] EXPORT...\n", 0), 0u);
}

}  // namespace
}  // namespace coword
