// Where a prepare writes its files: a staging folder of its own inside the
// target folder, whose files move to their places only once every one of
// them is written. A failure, a refusal or an interruption therefore leaves
// the target folder as it was: no half-written corpus, no word list without
// its documents.
//
// The names a prepared corpus takes: text<k>.txt (the analysis finds them in
// any case), words.txt, documents.csv and terms.csv.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace coword {

inline constexpr const char* kPreparedWordList = "words.txt";
inline constexpr const char* kDocumentsTable = "documents.csv";
inline constexpr const char* kTermsTable = "terms.csv";

// "text<k>.txt" for document k.
std::string preparedDocumentName(std::int64_t document);

// The first name of a corpus that the folder already holds (text1.txt in any
// case, words.txt, documents.csv, terms.csv), which a prepare without
// --force must not replace; none when the folder holds none of them.
std::optional<std::string> corpusNameTaken(const std::string& folder);

class StagedCorpus {
 public:
  StagedCorpus() = default;
  ~StagedCorpus();  // discards what was not committed
  StagedCorpus(const StagedCorpus&) = delete;
  StagedCorpus& operator=(const StagedCorpus&) = delete;

  // Makes the staging folder inside `folder` (".coword-prepare-<n>"); 0 or
  // errno.
  int open(const std::string& folder);
  // For a folder that does not exist yet: makes the staging folder beside it,
  // so that the commit moves the whole folder into place with one rename
  // instead of one per file. 0 or errno (the caller then makes the folder
  // and opens a staging folder inside it).
  int openForNewFolder(const std::string& folder);
  // Where the file of this name is written until it is committed.
  std::string stagedPath(const std::string& name) const;
  // Notes a file of the staging folder, in the order it is to be moved into
  // place.
  void add(const std::string& name) { names_.push_back(name); }

  // Removes every text<k>.txt of the target folder (any case), moves the
  // staged files into place in the order added, and removes the staging
  // folder. A staging folder beside a new folder becomes that folder. Returns 0 or the errno of the first move that failed, naming
  // its file in `failedName`.
  int commit(std::string& failedName);
  // Removes the staging folder and every file in it.
  void discard();

 private:
  int makeStagingIn(const std::string& parent);
  int moveFilesIntoPlace(std::string& failedName);

  std::string folder_;
  std::string staging_;
  bool stagesWholeFolder_ = false;
  std::vector<std::string> names_;
};

}  // namespace coword
