/*
 * Works out the export format from the text's first non-blank line, and where that is not enough,
 * from a look at more of the text. It also words the refusal for a text that fits no format.
 * exportFormatOf first tests the start of the first line for the tag-based formats, then tries
 * OpenAlex JSON, BibTeX and a Scopus CSV header, and returns the first that matches. refusalOf
 * shows up to two non-blank lines, each cut to kShownLineCharacters characters.
 */
#include "prepare/export_format_detection.h"

#include <vector>

#include "base/utf8_text.h"
#include "base/visible_text.h"
#include "prepare/csv_rows.h"
#include "prepare/export_readers.h"
#include "prepare/field_text.h"
#include "prepare/text_lines.h"

namespace coword {
namespace {

// Scopus puts "Scopus" and an export date before its BibTeX entries; other
// programs a comment or two. Past this many lines without an entry, the text
// is taken for something else.
constexpr int kLinesBeforeBibTexEntry = 20;
// How far into the text the field names of an OpenAlex work are looked for.
constexpr std::size_t kOpenAlexLook = 64 * 1024;
constexpr std::size_t kShownLineCharacters = 60;

std::string_view firstLineOf(std::string_view text) {
  TextLines lines(text);
  for (std::string_view line; lines.next(line);) {
    if (!trimmedText(line).empty()) return line;
  }
  return {};
}

bool isRisTagLine(std::string_view line) {
  // A RIS tag line is two characters, two blanks and a hyphen, as in "TY  - JOUR".
  return line.size() >= 5 && line.substr(2, 3) == "  -";
}

bool isBibTex(std::string_view text) {
  TextLines lines(text);
  int seen = 0;
  // Only non-blank lines count toward the limit, and the first line starting with '@' decides; no
  // later entry is looked for.
  for (std::string_view line; lines.next(line) && seen < kLinesBeforeBibTexEntry;) {
    line = trimmedText(line);
    if (line.empty()) continue;
    ++seen;
    if (!line.starts_with('@')) continue;
    const std::size_t open = line.find_first_of("{(");
    // An entry type must stand between '@' and the brace or parenthesis, so "@article{" is taken
    // and "@{" is not.
    return open != std::string_view::npos && open > 1;
  }
  return false;
}

bool isOpenAlex(std::string_view text, std::string_view firstLine) {
  // The JSON is not parsed: an opening brace or bracket, then the field names within the first
  // kOpenAlexLook bytes, are enough.
  if (!firstLine.starts_with('{') && !firstLine.starts_with('[')) return false;
  const std::string_view start = text.substr(0, kOpenAlexLook);
  return start.find("\"id\"") != std::string_view::npos &&
         (start.find("\"display_name\"") != std::string_view::npos ||
          start.find("\"publication_year\"") != std::string_view::npos);
}

bool isScopus(std::string_view text) {
  // Only the first row is read, as the header.
  DelimitedRowReader rows(text, ',');
  std::vector<std::string> header;
  return rows.next(header) && isScopusHeader(header);
}

// The first characters of a line, cut at a character's end.
std::string_view cutLine(std::string_view line) {
  std::size_t at = 0;
  for (std::size_t characters = 0; at < line.size() && characters < kShownLineCharacters;
       ++characters) {
    // The limit counts characters, not bytes.
    nextCharacter(line, at);
  }
  return line.substr(0, at);
}

}  // namespace

std::optional<ExportFormat> exportFormatOf(std::string_view text) {
  const std::string_view firstLine = trimmedText(firstLineOf(text));
  // The tab-delimited export is tested first; the plain one has a blank after PT instead of a tab.
  if (firstLine.starts_with("PT\t")) return ExportFormat::WebOfScienceTab;
  if (firstLine.starts_with("FN ") || firstLine.starts_with("VR ") ||
      firstLine.starts_with("PT ")) {
    return ExportFormat::WebOfSciencePlain;
  }
  // The tests on the first line alone come before isOpenAlex, isBibTex and isScopus, which look
  // further into the text.
  if (firstLine.starts_with("TY  -") && isRisTagLine(firstLine)) return ExportFormat::Ris;
  if (firstLine.starts_with("PMID-")) return ExportFormat::PubMed;
  if (isOpenAlex(text, firstLine)) return ExportFormat::OpenAlexJson;
  if (isBibTex(text)) return ExportFormat::BibTex;
  // Scopus is tried last, and isScopusHeader decides on its first CSV row.
  if (isScopus(text)) return ExportFormat::ScopusCsv;
  return std::nullopt;
}

std::string refusalOf(std::string_view text) {
  std::string refusal = "not an export this program reads; it begins: ";
  TextLines lines(text);
  int shown = 0;
  // Blank lines are skipped without being counted, so up to two non-blank lines are shown, apart
  // by " / ".
  for (std::string_view line; shown < 2 && lines.next(line);) {
    if (trimmedText(line).empty()) continue;
    if (shown++ > 0) refusal += " / ";
    refusal += '"' + visibleText(cutLine(line)) + '"';
  }
  // An empty text also ends here, since no line was read.
  if (shown == 0) refusal += "(nothing but blank lines)";
  return refusal;
}

}  // namespace coword
