#include "app/shared_inputs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <utility>
#include <vector>

#include "corpus/document_files.h"

namespace coword {
namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

struct FolderEntry {
  std::string name;
  ino_t inode;
  unsigned char type;
};

// The names of the working folder with their own inodes (a link's, not its
// target's) as the listing gives them: no call per name.
std::vector<FolderEntry> folderEntries() {
  std::vector<FolderEntry> entries;
  DIR* folder = ::opendir(".");
  if (folder == nullptr) return entries;
  while (const dirent* entry = ::readdir(folder)) {
    entries.push_back({entry->d_name, entry->d_ino, entry->d_type});
  }
  ::closedir(folder);
  return entries;
}

// A numbered name counts for the documents analysed only: t9.txt is no file
// of a run of 8 documents.
bool isRunFileOfThisRun(const RunFile& file, const std::string& name, std::int64_t lastDocument) {
  if (file.name.find(kDocumentNumber) == std::string::npos) return true;
  return documentNumberIn(file.name, name) <= lastDocument;
}

std::string refusal(const std::string& input, const std::string& runFile) {
  return input + " is the same file as " + runFile +
         ", a file the run writes or deletes; the inputs need files of their own";
}

}  // namespace

std::optional<std::string> inputSharingRefusal(const std::string& wordFile,
                                               std::int64_t lastDocument,
                                               const FileCatalogue& files) {
  const std::vector<FolderEntry> entries = folderEntries();
  // Each run's file present, by the inode the listing gives and by the one
  // lstat gives: some file systems (overlays) number a name differently in
  // the two, so each input is compared with the run's files in the same terms.
  std::map<ino_t, std::string> listedRunFiles;
  std::map<FileIdentity, std::string> runFiles;
  for (const FolderEntry& entry : entries) {
    const RunFile* file = files.find(entry.name);
    if (file == nullptr || !isRunFileOfThisRun(*file, entry.name, lastDocument)) continue;
    listedRunFiles.emplace(entry.inode, entry.name);
    struct stat status {};
    if (::lstat(entry.name.c_str(), &status) == 0) {
      runFiles.emplace(FileIdentity{status.st_dev, status.st_ino}, entry.name);
    }
  }
  if (listedRunFiles.empty()) return std::nullopt;
  const auto sharedRunFile = [&](const std::string& path) -> const std::string* {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return nullptr;
    const auto found = runFiles.find({status.st_dev, status.st_ino});
    return found == runFiles.end() ? nullptr : &found->second;
  };
  if (const std::string* runFile = sharedRunFile(wordFile)) return refusal(wordFile, *runFile);
  for (const FolderEntry& entry : entries) {
    const std::int64_t k = documentNumberIn(kDocumentPattern, entry.name);
    if (k < 1 || k > lastDocument) continue;
    // A plain file can be a run's file only as a second hard link, which
    // the listing's inode shows; a link (or an entry of unknown type) is
    // followed.
    const std::string* runFile = nullptr;
    if (entry.type == DT_REG) {
      const auto found = listedRunFiles.find(entry.inode);
      if (found != listedRunFiles.end()) runFile = &found->second;
    } else {
      runFile = sharedRunFile(entry.name);
    }
    if (runFile != nullptr) return refusal(entry.name, *runFile);
  }
  return std::nullopt;
}

}  // namespace coword
