/*
 * Stages a prepared corpus in a folder named after the process id, and moves it into the target
 * folder on commit. The caller opens the staging with open or openForNewFolder, then writes each
 * file at stagedPath and notes it with add, then calls commit. Anything not committed is removed
 * by discard, which the destructor calls. An empty staging_ means there is nothing left to clean
 * up.
 */
#include "prepare/staged_corpus.h"

#include <unistd.h>

#include <cerrno>

#include "base/disk.h"
#include "base/file_catalogue.h"

namespace coword {
namespace {

constexpr std::string_view kDocumentPattern = "text<k>.txt";

std::string pathIn(const std::string& folder, const std::string& name) {
  // "." yields the bare name, so paths in the current folder stay relative.
  if (folder == ".") return name;
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return path;
}

// The folder that holds `path` ("." for a bare name, "/" for a name at the
// root).
std::string parentOf(const std::string& path) {
  const std::string bare = withoutTrailingSlashes(path);
  const std::size_t slash = bare.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : bare.substr(0, slash);
}

bool isPreparedDocument(std::string_view name) {
  return documentNumberIn(kDocumentPattern, name) > 0;
}

}  // namespace

std::string preparedDocumentName(std::int64_t document) {
  return "text" + std::to_string(document) + ".txt";
}

std::optional<std::string> corpusNameTaken(const std::string& folder) {
  const std::vector<std::string> firstDocuments = disk().listDirectory(
      folder, [](std::string_view name) { return documentNumberIn(kDocumentPattern, name) == 1; });
  if (!firstDocuments.empty()) return firstDocuments.front();
  for (const char* name : {kPreparedWordList, kDocumentsTable, kTermsTable}) {
    if (disk().exists(pathIn(folder, name))) return std::string(name);
  }
  return std::nullopt;
}

StagedCorpus::~StagedCorpus() { discard(); }

int StagedCorpus::open(const std::string& folder) {
  folder_ = folder;
  stagesWholeFolder_ = false;
  return makeStagingIn(folder);
}

int StagedCorpus::openForNewFolder(const std::string& folder) {
  folder_ = withoutTrailingSlashes(folder);
  // The staging goes in the folder's parent. stagesWholeFolder_ is set only when that succeeded,
  // so a failed call leaves commit to move files one by one.
  const int error = makeStagingIn(parentOf(folder));
  stagesWholeFolder_ = error == 0;
  return error;
}

int StagedCorpus::makeStagingIn(const std::string& parent) {
  const std::string base = ".coword-prepare-" + std::to_string(::getpid());
  // Up to 101 names are tried: the bare name, then the suffixes -1 to -100. Only EEXIST moves on
  // to the next name, and the last attempt's error is returned.
  for (int attempt = 0;; ++attempt) {
    const std::string name = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    const int error = disk().makeDirectory(pathIn(parent, name));
    if (error == 0) {
      staging_ = pathIn(parent, name);
      return 0;
    }
    if (error != EEXIST || attempt == 100) return error;
  }
}

std::string StagedCorpus::stagedPath(const std::string& name) const {
  return staging_ + "/" + name;
}

int StagedCorpus::commit(std::string& failedName) {
  // Clearing staging_ after the whole-folder rename leaves discard, and so the destructor, nothing
  // to remove.
  if (stagesWholeFolder_ && disk().rename(staging_, folder_) == 0) {
    names_.clear();
    staging_.clear();
    return 0;
  }
  // The folder appeared meanwhile (or the rename failed): its files are
  // moved one by one, as into any existing folder.
  if (stagesWholeFolder_ && !disk().exists(folder_)) {
    if (const int error = disk().makeDirectory(folder_)) {
      failedName = folder_;
      return error;
    }
  }
  return moveFilesIntoPlace(failedName);
}

int StagedCorpus::moveFilesIntoPlace(std::string& failedName) {
  // Old documents go first, so a corpus with fewer documents than the one it replaces leaves none
  // of the old numbers behind. A file already gone (ENOENT) is no failure.
  for (const std::string& old : disk().listDirectory(folder_, isPreparedDocument)) {
    const int error = disk().remove(pathIn(folder_, old));
    if (error != 0 && error != ENOENT) {
      failedName = old;
      return error;
    }
  }
  for (const std::string& name : names_) {
    // A failed move stops here: files already moved stay in the target, and the rest stay staged
    // until discard.
    const int error = disk().rename(stagedPath(name), pathIn(folder_, name));
    if (error != 0) {
      failedName = name;
      return error;
    }
  }
  names_.clear();
  discard();
  return 0;
}

void StagedCorpus::discard() {
  if (staging_.empty()) return;
  // Removal errors are ignored, and every entry of the staging folder goes, not only the names
  // added.
  for (const std::string& name : disk().listDirectory(staging_, [](std::string_view) { return true; })) {
    disk().remove(stagedPath(name));
  }
  names_.clear();
  disk().removeDirectory(staging_);
  staging_.clear();
}

}  // namespace coword
