// The format of an export told from its first lines, whatever its name.
#include "prepare/export_format_detection.h"

#include <gtest/gtest.h>

#include "support/export_records.h"

namespace coword {
namespace {

TEST(ExportFormatDetection, TellsEachFormatFromItsContent) {
  const struct {
    const char* content;
    std::optional<ExportFormat> format;
  } cases[] = {
      {"FN Clarivate Analytics Web of Science\nVR 1.0\nPT J\n", ExportFormat::WebOfSciencePlain},
      {"\n\nPT J\nTI x\nER\n", ExportFormat::WebOfSciencePlain},
      {"PT\tAU\tTI\tUT\nJ\ta\tb\tc\n", ExportFormat::WebOfScienceTab},
      {"\"Authors\",\"Title\",\"Year\",\"Source title\"\n", ExportFormat::ScopusCsv},
      {"Title,EID\nx,y\n", ExportFormat::ScopusCsv},
      {"TY  - JOUR\nTI  - x\nER  -\n", ExportFormat::Ris},
      {"PMID- 1\nTI  - x\n", ExportFormat::PubMed},
      {"Scopus\nEXPORT DATE: 19 May 2023\n\n@ARTICLE{key,\ntitle={x}}\n", ExportFormat::BibTex},
      {"% a comment\n@article{key, title = {x}}\n", ExportFormat::BibTex},
      {"{\"meta\": {}, \"results\": [{\"id\": \"W1\", \"display_name\": \"x\"}]}\n",
       ExportFormat::OpenAlexJson},
      {"{\"id\": \"W1\", \"publication_year\": 2001}\n", ExportFormat::OpenAlexJson},
      // Near misses: a CSV without the Scopus columns, JSON that is no work,
      // an e-mail address, RIS's tag without its separator.
      {"Name,Title\nx,y\n", std::nullopt},
      {"{\"name\": \"x\"}\n", std::nullopt},
      {"Write to someone@example.org{today}\n", std::nullopt},
      {"TY JOUR\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(exportFormatOf(c.content), c.format) << c.content;
}

TEST(ExportFormatDetection, ARefusalShowsTheFirstTwoLinesCutAndVisible) {
  const auto read = testing::readAllOf("\n  \nHello\tworld \x1B[2J\nsecond line\nthird line\n");
  EXPECT_FALSE(read.reading.format.has_value());
  EXPECT_EQ(
      read.reading.refusal,
      "not an export this program reads; it begins: \"Hello\\tworld \\x1b[2J\" / \"second line\"");
  EXPECT_TRUE(read.records.empty());
  // 60 characters, not bytes: a letter of two bytes is never cut in half.
  const std::string longLine = std::string(59, 'a') + "éééé";
  EXPECT_EQ(refusalOf(longLine),
            "not an export this program reads; it begins: \"" + std::string(59, 'a') + "é\"");
  EXPECT_EQ(refusalOf("\n\n"),
            "not an export this program reads; it begins: (nothing but blank lines)");
}

}  // namespace
}  // namespace coword
