// The fixture exports of every format, read field by field.
#include "prepare/export_reading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/export_records.h"

namespace coword {
namespace {

using testing::readAllOf;
using testing::readFixture;
using Keywords = std::vector<std::string>;

// The one work that several fixtures share, under this DOI and title; the last tests check that
// each export yields it.
constexpr const char* kSharedDoi = "10.1016/j.respol.2020.104001";
constexpr const char* kSharedTitle =
    "Knowledge networks of regional innovation: a co-word study of patent citations";

// Lists problems as "line:record: reason", one per line, so an expectation of "" means no
// problems, and a failure shows all of them.
std::string problemsOf(const ExportReading& reading) {
  std::string text;
  for (const ExportProblem& problem : reading.problems) {
    text += std::to_string(problem.line) + ":" + std::to_string(problem.record) + ": " +
            problem.reason + "\n";
  }
  return text;
}

TEST(WebOfSciencePlain, JoinsContinuationLinesAndKeepsRecordsWithoutText) {
  const auto read = readFixture("wos_plain.txt");
  ASSERT_EQ(read.reading.format, ExportFormat::WebOfSciencePlain);
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.reading.records, 3);
  const ExportRecord& first = read.records[0];
  EXPECT_EQ(first.title, kSharedTitle);
  // The abstract's continuation lines are joined with single blanks into one text.
  EXPECT_EQ(first.abstract,
            "Regional innovation depends on knowledge flows. We map the themes of 2,000 patents "
            "with co-word "
            "analysis. The maps show three clusters.");
  // One keyword list holds the author keywords first, then the upper-case ones.
  EXPECT_EQ(first.keywords, (Keywords{"co-word analysis", "innovation systems",
                                      "regional development", "NETWORKS", "SCIENCE"}));
  EXPECT_EQ(first.authors, "Garcia, M; Lindqvist, A; Okafor, C");
  EXPECT_EQ(first.year, "2020");
  EXPECT_EQ(first.source, "RESEARCH POLICY");
  EXPECT_EQ(first.doi, kSharedDoi);
  EXPECT_EQ(first.recordId, "WOS:000512345600001");
  EXPECT_EQ(first.exportRecord, 1);
  // line is where the record starts in the file; exportRecord is its position, counted from 1.
  EXPECT_EQ(first.line, 3);
  // Neither title nor abstract: handed on all the same.
  EXPECT_EQ(read.records[1].title, "");
  EXPECT_EQ(read.records[1].abstract, "");
  EXPECT_EQ(read.records[1].recordId, "WOS:000498765400002");
  EXPECT_EQ(read.records[1].line, 21);
  EXPECT_EQ(read.records[1].exportRecord, 2);
}

TEST(WebOfSciencePlain, ReadsALineThatIsNotUtf8AsWindows1252AndSaysWhere) {
  const auto read = readFixture("wos_plain.txt");
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.records[2].title, "Les réseaux de mots: Café culture");
  EXPECT_EQ(read.records[2].abstract, "Résumé abstract.");
  ASSERT_EQ(read.reading.problems.size(), 1u) << problemsOf(read.reading);
  EXPECT_EQ(read.reading.problems[0].line, 31);
  EXPECT_NE(read.reading.problems[0].reason.find("Windows-1252"), std::string::npos);
}

TEST(WebOfSciencePlain, ARecordCutShortIsReadAndNamed) {
  const auto read =
      readAllOf("FN Clarivate\nVR 1.0\nPT J\nTI First\nER\nPT J\nTI Second\nPT J\nTI Third\n");
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.records[1].title, "Second");
  EXPECT_EQ(read.records[2].title, "Third");
  ASSERT_EQ(read.reading.problems.size(), 2u) << problemsOf(read.reading);
  // Each problem names the starting line and number of the record that lacked its end.
  EXPECT_EQ(read.reading.problems[0].line, 6);
  EXPECT_EQ(read.reading.problems[0].record, 2);
  EXPECT_EQ(read.reading.problems[1].line, 8);
  EXPECT_EQ(read.reading.problems[1].record, 3);
}

TEST(WebOfScienceTab, ReadsUtf16WithItsHeaderColumns) {
  const auto read = readFixture("wos_tab_utf16.txt");
  ASSERT_EQ(read.reading.format, ExportFormat::WebOfScienceTab);
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].title, kSharedTitle);
  EXPECT_EQ(read.records[0].authors, "Garcia, M; Lindqvist, A; Okafor, C");
  EXPECT_EQ(read.records[0].keywords, (Keywords{"co-word analysis", "innovation systems",
                                                "regional development", "NETWORKS", "SCIENCE"}));
  EXPECT_EQ(read.records[0].doi, kSharedDoi);
  EXPECT_EQ(read.records[0].year, "2020");
  EXPECT_EQ(read.records[0].line, 2);
  // A quote is part of the cell: the cells are never quoted.
  EXPECT_EQ(read.records[1].title, "\"Quoted\" start and α-helix terms");
  EXPECT_EQ(read.records[1].authors, "Åström, K");
  EXPECT_EQ(read.records[1].abstract, "");
  // An empty keyword field gives no keywords, not one empty keyword.
  EXPECT_EQ(read.records[1].keywords, Keywords{});
  EXPECT_EQ(read.records[1].recordId, "WOS:000600000000002");
  EXPECT_EQ(problemsOf(read.reading), "");
}

TEST(ScopusCsv, ReadsQuotedCellsAndLeavesNoAbstractEmpty) {
  const auto read = readFixture("scopus.csv");
  ASSERT_EQ(read.reading.format, ExportFormat::ScopusCsv);
  ASSERT_EQ(read.records.size(), 3u);
  const ExportRecord& first = read.records[0];
  EXPECT_EQ(first.title, kSharedTitle);
  EXPECT_EQ(first.abstract,
            "Regional innovation depends on knowledge flows. We map the themes of 2,000 patents "
            "with co-word analysis.");
  EXPECT_EQ(first.keywords,
            (Keywords{"co-word analysis", "innovation systems", "Patents", "Regional planning"}));
  EXPECT_EQ(first.authors, "Garcia M., Lindqvist A., Okafor C.");
  EXPECT_EQ(first.source, "Research Policy");
  EXPECT_EQ(first.doi, kSharedDoi);
  EXPECT_EQ(first.recordId, "2-s2.0-85071234567");
  EXPECT_EQ(first.line, 2);
  EXPECT_EQ(read.records[1].title, "The \"long tail\", revisited");
  EXPECT_EQ(read.records[1].abstract, "");  // "[No abstract available]"
  EXPECT_EQ(read.records[1].line, 4);       // the first row's abstract takes two lines
  EXPECT_EQ(read.records[2].abstract, "");
  EXPECT_EQ(read.records[2].doi, "");
  EXPECT_EQ(read.records[2].year, "2017");
}

TEST(ScopusCsv, ReadsTheOlderHeaderAndNamesARowLeftOpen) {
  const auto read = readAllOf(
      "Authors,Title,Year,Source title,Volume,DOI,Link,Abstract,Author Keywords,Index "
      "Keywords,Document Type,EID\n"
      "\"A B.\",Plain title,2015,Some Journal,3,10.1/x,http://x,An abstract,a;b,,Article,2-s2.0-1\n"
      "\"C D.\",\"Open, never closed,2016\n");
  ASSERT_EQ(read.reading.format, ExportFormat::ScopusCsv);
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].title, "Plain title");
  EXPECT_EQ(read.records[0].abstract, "An abstract");
  // The author keywords cell "a;b" splits at the semicolon, and the empty Index Keywords cell adds
  // nothing.
  EXPECT_EQ(read.records[0].keywords, (Keywords{"a", "b"}));
  EXPECT_EQ(read.records[0].recordId, "2-s2.0-1");
  ASSERT_EQ(read.reading.problems.size(), 1u);
  EXPECT_EQ(read.reading.problems[0].line, 3);
}

TEST(Ris, ReadsContinuationsKeywordsAndTheTagsThatStandForOneAnother) {
  const auto read = readFixture("records.ris");
  ASSERT_EQ(read.reading.format, ExportFormat::Ris);
  ASSERT_EQ(read.records.size(), 3u);
  const ExportRecord& first = read.records[0];
  EXPECT_EQ(first.title, kSharedTitle);
  EXPECT_EQ(first.abstract,
            "Regional innovation depends on knowledge flows. We map the themes of 2,000 patents "
            "with co-word analysis.");
  EXPECT_EQ(first.keywords,
            (Keywords{"co-word analysis", "innovation systems", "regional development"}));
  EXPECT_EQ(first.authors, "Garcia, Maria; Lindqvist, Anna");
  EXPECT_EQ(first.year, "2020");
  EXPECT_EQ(first.source, "Research Policy");
  EXPECT_EQ(first.doi, kSharedDoi);
  EXPECT_EQ(first.recordId, "garcia2020");
  const ExportRecord& second = read.records[1];
  EXPECT_EQ(second.title, "Straßenbahn und Stadt: eine Wortanalyse");
  EXPECT_EQ(second.abstract, "Wir untersuchen Wortnetze.");
  EXPECT_EQ(second.year, "2018");
  EXPECT_EQ(second.source, "Zeitschrift für Verkehrswissenschaft");
  EXPECT_EQ(second.recordId, "ZFV-2018-12");
  EXPECT_EQ(second.line, 16);
  EXPECT_EQ(read.records[2].title, "A title without an abstract");
  EXPECT_EQ(read.records[2].year, "2016");
  EXPECT_EQ(problemsOf(read.reading), "");
}

TEST(PubMed, ReadsMeshHeadingsOtherTermsAndTheDoi) {
  const auto read = readFixture("records.nbib");
  ASSERT_EQ(read.reading.format, ExportFormat::PubMed);
  ASSERT_EQ(read.records.size(), 2u);
  const ExportRecord& first = read.records[0];
  EXPECT_EQ(first.title, "Co-word analysis of stroke thrombectomy research: trends and themes.");
  EXPECT_EQ(first.abstract,
            "Thrombectomy research grew fast. We map its themes with co-word analysis of 5,000 "
            "abstracts.");
  EXPECT_EQ(first.keywords,
            (Keywords{"bibliometrics", "co-word analysis", "Humans", "Stroke", "Thrombectomy"}));
  EXPECT_EQ(first.authors, "Lee A; Park J");
  EXPECT_EQ(first.year, "2019");
  EXPECT_EQ(first.source, "Stroke");
  EXPECT_EQ(first.doi, "10.1161/STROKEAHA.119.000001");
  EXPECT_EQ(first.recordId, "31000001");
  EXPECT_EQ(read.records[1].doi, "10.1000/balloon.2020.2");  // the [doi], not the [pii]
  EXPECT_EQ(read.records[1].line, 19);
}

// A real MEDLINE file that R's rbibutils ships: 75 records, CR LF.
TEST(PubMed, ReadsTheBalloonGuideCatheterSet) {
  const std::string path = "/usr/lib/R/site-library/rbibutils/bib/pubmed-balloongui-set.nbib";
  if (!std::filesystem::exists(path)) {
    // Without the file, CI fails the test, since CI installs that package; elsewhere the test is
    // skipped.
    if (std::getenv("CI") != nullptr) FAIL() << path << " is missing: CI installs r-cran-rbibutils";
    GTEST_SKIP() << path << " is missing (r-cran-rbibutils)";
  }
  const auto read = readAllOf(testing::fileBytes(path));
  ASSERT_EQ(read.reading.format, ExportFormat::PubMed);
  ASSERT_EQ(read.records.size(), 75u);
  EXPECT_EQ(problemsOf(read.reading), "");
  const ExportRecord& first = read.records[0];
  EXPECT_EQ(first.recordId, "30776994");
  EXPECT_EQ(first.title,
            "Impact of Balloon Guide Catheter Use on Clinical and Angiographic Outcomes in the "
            "STRATIS Stroke "
            "Thrombectomy Registry.");
  EXPECT_EQ(first.doi, "10.1161/STROKEAHA.118.021126");
  EXPECT_EQ(first.year, "2019");
  EXPECT_TRUE(first.abstract.starts_with(
      "Background and Purpose- Mechanical thrombectomy has been shown to improve "
      "clinical outcomes in patients"));
  EXPECT_EQ(first.line, 1);
  // Every record must have a four-character year and a title, and no carriage return from the CR
  // LF line ends may remain in the title.
  for (const ExportRecord& record : read.records) {
    EXPECT_EQ(record.year.size(), 4u) << record.recordId;
    EXPECT_FALSE(record.title.empty()) << record.recordId;
    EXPECT_EQ(record.title.find('\r'), std::string::npos) << record.recordId;
  }
}

TEST(BibTex, ReadsScopusEntriesWithTheirLatexUndone) {
  const auto read = readFixture("scopus.bib");
  ASSERT_EQ(read.reading.format, ExportFormat::BibTex);
  ASSERT_EQ(read.records.size(), 2u);
  const ExportRecord& first = read.records[0];
  EXPECT_EQ(first.title, kSharedTitle);
  EXPECT_EQ(first.source, "Research Policy");  // through @string
  EXPECT_EQ(first.authors, "Garcia, M.; Lindqvist, A.; Okafor, C.");
  EXPECT_EQ(first.keywords,
            (Keywords{"co-word analysis", "innovation systems", "Patents", "Regional planning"}));
  EXPECT_EQ(first.doi, kSharedDoi);
  // The BibTeX citation key becomes the record id.
  EXPECT_EQ(first.recordId, "Garcia2020104001");
  EXPECT_EQ(first.line, 7);
  const ExportRecord& second = read.records[1];
  // LaTeX in the fields comes out as the characters it stands for, as the title, authors and
  // abstract here show.
  EXPECT_EQ(second.title, "COVID-19 and the café economy: R&D in 2019–2020");
  EXPECT_EQ(second.authors, "Müller, K.; Schön, B.; García, P.");
  EXPECT_EQ(second.abstract,
            "Firms cut R&D spending – but not everywhere; the ärzte and çañada cases differ.");
  EXPECT_EQ(second.year, "2021");
  EXPECT_EQ(problemsOf(read.reading), "");
}

TEST(BibTex, ReadsWebOfScienceEntriesAndKeywordsPlus) {
  const auto read = readFixture("wos.bib");
  ASSERT_EQ(read.reading.format, ExportFormat::BibTex);
  ASSERT_EQ(read.records.size(), 2u);
  const ExportRecord& first = read.records[0];
  EXPECT_EQ(first.title, kSharedTitle);
  EXPECT_EQ(first.abstract,
            "Regional innovation depends on knowledge flows. We map the themes of 2,000 patents "
            "with co-word analysis.");
  EXPECT_EQ(first.keywords,
            (Keywords{"co-word analysis", "innovation systems", "NETWORKS", "SCIENCE"}));
  EXPECT_EQ(first.recordId, "WOS:000512345600001");
  EXPECT_EQ(first.line, 2);
  EXPECT_EQ(read.records[1].title, "Words and networks");
  EXPECT_EQ(read.records[1].authors, "Ng, Wei");
  EXPECT_EQ(read.records[1].year, "2015");
  EXPECT_EQ(read.records[1].source, "Proceedings of the Mapping Conference");
}

TEST(BibTex, AnEntryNotClosedIsNamedAndTheOnesBeforeAreKept) {
  const auto read = readAllOf(
      "@article{one,\n title = {First}}\n\n@article{two,\n title = {Second},\n abstract = {never "
      "{closed}\n");
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].title, "First");
  ASSERT_EQ(read.reading.problems.size(), 1u);
  EXPECT_EQ(read.reading.problems[0].line, 4);
  EXPECT_EQ(read.reading.problems[0].record, 2);
  EXPECT_NE(read.reading.problems[0].reason.find("two"), std::string::npos)
      << read.reading.problems[0].reason;
}

TEST(BibTex, AFieldWithoutValueSkipsItsEntryOnly) {
  const auto read =
      readAllOf("@article{one,\n title {First}}\n@article{two,\n title = {Second}}\n");
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].title, "Second");
  EXPECT_EQ(read.records[0].line, 3);
  ASSERT_EQ(read.reading.problems.size(), 1u);
  EXPECT_EQ(read.reading.problems[0].line, 1);
}

TEST(OpenAlex, ReadsAPageOfWorks) {
  const auto read = readFixture("openalex_page.json");
  ASSERT_EQ(read.reading.format, ExportFormat::OpenAlexJson);
  ASSERT_EQ(read.records.size(), 2u);
  const ExportRecord& first = read.records[0];
  EXPECT_EQ(first.title, kSharedTitle);
  EXPECT_EQ(first.abstract,
            "Regional innovation depends on knowledge flows. We map the knowledge maps.");
  EXPECT_EQ(first.keywords, (Keywords{"Co-word analysis", "Innovation systems"}));
  EXPECT_EQ(first.year, "2020");
  EXPECT_EQ(first.authors, "Maria Garcia; Anna Lindqvist");
  EXPECT_EQ(first.source, "Research Policy");
  // The DOI stays a resolver URL here, just as the record id stays the full work URL.
  EXPECT_EQ(first.doi, std::string("https://doi.org/") + kSharedDoi);
  EXPECT_EQ(first.recordId, "https://openalex.org/W3001");
  const ExportRecord& second = read.records[1];
  EXPECT_EQ(second.title, "Café économie");
  EXPECT_EQ(second.abstract, "");
  EXPECT_EQ(second.doi, "");
  EXPECT_EQ(second.source, "");
  // A work's line is where it starts in the page, so the second work comes after the first.
  EXPECT_GT(second.line, first.line);
  EXPECT_EQ(problemsOf(read.reading), "");
}

TEST(OpenAlex, ReadsJsonLines) {
  const auto read = readFixture("openalex_works.jsonl");
  ASSERT_EQ(read.reading.format, ExportFormat::OpenAlexJson);
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].title, kSharedTitle);
  EXPECT_EQ(read.records[1].keywords, (Keywords{"café", "economy"}));
  EXPECT_EQ(read.records[1].recordId, "https://openalex.org/W3003");
  // In JSON lines, a work's line is the line it is on.
  EXPECT_EQ(read.records[1].line, 2);
}

TEST(OpenAlex, AWorkThatIsNotJsonIsNamedAndTheOthersAreRead) {
  const std::string work = R"({"id":"W1","display_name":"One","publication_year":2001})";
  const auto lines = readAllOf(work + "\n{\"id\":\"W2\",\"display_name\": oops}\n" + work + "\n");
  ASSERT_EQ(lines.records.size(), 2u);
  ASSERT_EQ(lines.reading.problems.size(), 1u);
  EXPECT_EQ(lines.reading.problems[0].line, 2);
  const auto page =
      readAllOf("{\"results\": [\n" + work + ",\n{\"id\": \"W2\",\n \"display_name\": oops},\n" +
                work + ",\n{\"id\": \"W4\"");
  ASSERT_EQ(page.records.size(), 2u);
  ASSERT_EQ(page.reading.problems.size(), 2u) << problemsOf(page.reading);
  EXPECT_EQ(page.reading.problems[0].line, 4);
  EXPECT_EQ(page.reading.problems[1].line, 6);
}

// The caller finds the same work by its DOI in every export it is in.
TEST(ExportFixtures, GiveTheSharedWorkOneDoi) {
  for (const char* name : {"wos_plain.txt", "wos_tab_utf16.txt", "scopus.csv", "records.ris",
                           "scopus.bib", "wos.bib", "openalex_page.json"}) {
    const auto read = readFixture(name);
    ASSERT_FALSE(read.records.empty()) << name;
    // ends_with allows the resolver prefix that the OpenAlex reader keeps.
    EXPECT_TRUE(read.records[0].doi.ends_with(kSharedDoi)) << name << ": " << read.records[0].doi;
    EXPECT_EQ(read.records[0].title, kSharedTitle) << name;
  }
}

// A download cut short anywhere: every reader stops at the end of what it has,
// hands on no more records than the whole file holds, and keeps a year of
// four digits or none. Under the sanitizers this also reads every cut for
// reads past the end.
TEST(ExportFixtures, ReadEveryCutOfTheirBytes) {
  for (const char* name :
       {"wos_plain.txt", "wos_tab_utf16.txt", "scopus.csv", "records.ris", "records.nbib",
        "scopus.bib", "wos.bib", "openalex_page.json", "openalex_works.jsonl"}) {
    // whole is the number of records the uncut file gives, the ceiling for every cut below.
    const std::string bytes = testing::fileBytes(testing::fixturePath(name));
    const std::size_t whole = readFixture(name).records.size();
    // Every prefix from 0 bytes up to one byte short of the file is read; for the UTF-16 fixture,
    // odd sizes end halfway through a code unit.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      const auto read = readAllOf(std::string_view(bytes).substr(0, size));
      // A cut may end a record early or drop it, but must never give more records than the whole
      // file.
      ASSERT_LE(read.records.size(), whole) << name << " cut at " << size;
      for (const ExportRecord& record : read.records) {
        // A year cut short must be dropped rather than kept with fewer digits.
        ASSERT_TRUE(record.year.empty() || record.year.size() == 4) << name << " cut at " << size;
      }
    }
  }
}

}  // namespace
}  // namespace coword
