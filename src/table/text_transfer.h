// Text files in and out of the current area's table.
//
// A line ends with CR LF (a lone CR or LF is an ordinary character). The
// import cuts each line into the record's fields by their widths, padding a
// short line with blanks and dropping what lies beyond the record; a final
// 0x1A is ignored and a final CR LF adds no empty record. The export writes
// each record not marked deleted as one line of comma-separated fields:
// character fields between double quotes without their trailing blanks,
// numeric fields without their leading blanks (a blank one as 0, or 0.000
// with the field's decimals), and after the last line the byte 0x1A.
//
// File names without extension get ".txt". In an empty area both raise
// "Workarea not in use".
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/disk.h"
#include "base/end_mark.h"
#include "table/overflowed_cells.h"
#include "table/work_areas.h"

namespace coword {

// Appends one record per line; the pointer ends on the last appended record.
// A file that cannot be opened raises "Open error" (SDF/1001, retry, default);
// after a default nothing is imported.
void importFixedWidth(WorkAreas& areas, const std::string& fileName);

// Changes an imported record (deletion mark first, then the fields) in place
// before it is written, for callers that rework each line as it arrives.
using ImportedRecordPreparation = std::function<void(char* record)>;
void importFixedWidth(WorkAreas& areas, const std::string& fileName,
                      const ImportedRecordPreparation& prepare);

// What happens to a line longer than the record. Cut: the rest is dropped.
// Continue: the line goes on in the next record(s); each record ends after the
// last blank among the record's width of what remains of the line (the blank
// stays with it), or where the record is full when there is no blank there.
enum class LongLines { Cut, Continue };

// Rewrites a whole line before it is cut into records, for callers that
// rework lines as a whole; the view it gives must hold until its next call.
using ImportedLineRewrite = std::function<std::string_view(std::string_view line)>;

// What an import does with each line: rewritten as a whole (none: as it
// stands), cut into records, each record prepared (none: as it is).
struct LineImport {
  ImportedLineRewrite rewrite = nullptr;
  ImportedRecordPreparation prepare = nullptr;
  LongLines longLines = LongLines::Cut;
};

// Returns how many lines went on in a further record.
std::size_t importFixedWidth(WorkAreas& areas, const std::string& fileName,
                             const LineImport& import);

// Every line of a file as the import reads it, whole however long it is, for
// callers that need a line that went on in further records as one line.
// A file that cannot be opened raises "Open error" as importFixedWidth does;
// after a default there are no lines and the result is false.
bool forEachImportedLine(const std::string& fileName,
                         const std::function<void(std::string_view line)>& visit);

// Opens a file that is to be imported, a ".txt" extension added when it has
// none. A file that cannot be opened raises "Open error" as importFixedWidth
// does; after a default there is no file.
std::unique_ptr<File> openImportFile(const std::string& fileName);

// The whole of a file that is to be imported, for callers that rework its
// bytes before they import them with importFixedWidthText. A file that cannot
// be opened raises "Open error" as importFixedWidth does; after a default
// there is no text (nullopt).
std::optional<std::string> readImportSource(const std::string& fileName);

// Appends one record per line of `text`, as importFixedWidth does with a file
// that holds these bytes.
void importFixedWidthText(WorkAreas& areas, std::string_view text);

// Writes the records not marked deleted; the pointer ends at the end position.
// A file that cannot be created raises "Create error" (DELIM/1004, retry,
// default; after a default nothing is written); a line that cannot be written
// whole raises "Write error" (DELIM/1011, quitting only). The file ends with
// 0x1A after the last line unless `endMark` is Omit; a file without lines is
// empty. A cell whose value was too wide for its field gives the kept value
// (a text has no width to keep it from), not the asterisks.
void exportDelimited(WorkAreas& areas, const std::string& fileName,
                     EndMark endMark = EndMark::Write, const OverflowedCells& kept = {});

}  // namespace coword
