// The files a run makes in its working folder, each with what becomes of it.
// Every floor declares the names it writes, renames and deletes beside the code
// that does so; the program gathers them into one catalogue, and whatever must
// know the run's own files (refusing an input under one of their names,
// deleting the temporary tables, naming what a failed run left unfinished)
// asks the catalogue instead of keeping a list or a name pattern of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

enum class RunFileRole {
  Result,     // left for the user to open
  Working,    // made for the run's own use and left behind
  Scratch,    // a structure table, deleted at the run's clean-up points
  Transient,  // made and deleted again within one step
  Backup,     // transient, but after a failure possibly the only whole copy
  CrashLog,   // appended to after an unrecoverable error only
};

// "<k>" in a name stands for a document number: "t<k>.txt" names t1.txt,
// t2.txt, ...
inline constexpr std::string_view kDocumentNumber = "<k>";

// The number (1 or more) that `fileName` holds in place of "<k>" in
// `pattern`, ignoring ASCII case: 12 for "T12.TXT" and "t<k>.txt"; 0 when the
// name is not of the pattern's form or the number is 0 or too large.
std::int64_t documentNumberIn(std::string_view pattern, std::string_view fileName);

struct RunFile {
  std::string name;  // lower case
  RunFileRole role = RunFileRole::Result;
  bool operator==(const RunFile&) const = default;
};

class FileCatalogue {
 public:
  // A name declared again by another floor (a structure table every stage
  // rebuilds) is kept once; it must have the same role each time.
  void add(const RunFile& file);
  void add(const std::vector<RunFile>& files);

  const std::vector<RunFile>& files() const { return files_; }

  // The entry that names `fileName` (a name without folder), ignoring ASCII
  // case and matching "<k>" with any document number of one or more digits;
  // null when the run never makes a file of that name.
  const RunFile* find(std::string_view fileName) const;
  bool names(std::string_view fileName) const { return find(fileName) != nullptr; }

  // The fixed names (without "<k>") of one role, in declaration order.
  std::vector<std::string> namesOf(RunFileRole role) const;

 private:
  std::vector<RunFile> files_;
};

}  // namespace coword
