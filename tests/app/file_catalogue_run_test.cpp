// The run's own files as one catalogue, checked where they live: a whole run
// watched in its folder, every name of the catalogue offered as the word file,
// the README's tables of files, inputs that are other names of the run's
// files, and the user's files beside the run's temporary tables.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_file_catalogue.h"
#include "program_runner.h"
#include "support/file_bytes.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using testing_support::Finished;
using testing_support::runWithPipes;

const std::vector<std::string> kSampleRun = {"--words", "words.txt", "--documents", "8",
                                             "--ratio", "yes"};

// A catalogue name as the file of one document.
std::string exampleName(const RunFile& file, std::string_view document = "3") {
  const std::size_t at = file.name.find(kDocumentNumber);
  if (at == std::string::npos) return file.name;
  std::string name(file.name, 0, at);
  name.append(document);
  name.append(file.name, at + kDocumentNumber.size());
  return name;
}

// Every regular file under the working folder with its bytes, and every link
// with where it leads.
std::map<std::string, std::string> folderState() {
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string name = entry.path().string();
    if (entry.is_symlink()) {
      state[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      state[name] = testing::fileBytes(name);
    }
  }
  return state;
}

// The names of the working folder that were made, written, renamed or
// deleted while it was watched.
class FolderWatch {
 public:
  FolderWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, ".",
                        IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                            IN_DELETE | IN_ATTRIB);
  }
  ~FolderWatch() { ::close(fd_); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool watching() const { return fd_ >= 0; }

  // Everything seen since the watch began; false when events were lost.
  bool touched(std::set<std::string>& names) const {
    alignas(inotify_event) char buffer[1 << 16];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0) return true;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->mask & IN_Q_OVERFLOW) return false;
        if (event->len > 0) names.insert(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
};

class RunFileCatalogueTest : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    testing::copySampleCorpus();
  }

  // A scripted run that must stop before any work: status 2, one line on
  // standard error naming each of `named`, and the folder as it was.
  static void expectRefusedBeforeAnyWork(const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& named) {
    const std::map<std::string, std::string> before = folderState();
    const Finished finished = runWithPipes(arguments, "");
    EXPECT_EQ(finished.status, 2) << finished.err;
    EXPECT_EQ(finished.err.rfind("coword: ", 0), 0u) << finished.err;
    EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1) << finished.err;
    for (const std::string& name : named) {
      EXPECT_NE(finished.err.find(name), std::string::npos) << name << " in " << finished.err;
    }
    EXPECT_EQ(folderState(), before) << "the refused run changed the folder";
  }

  const FileCatalogue catalogue = runFileCatalogue();
};

TEST_F(RunFileCatalogueTest, NamesEveryFileAWholeRunMakesWritesOrDeletes) {
  const std::set<std::string> inputs = [] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
    return names;
  }();
  std::set<std::string> touched;
  {
    const FolderWatch watch;
    ASSERT_TRUE(watch.watching());
    const Finished finished = runWithPipes(kSampleRun, "");
    ASSERT_EQ(finished.status, 0) << finished.err;
    ASSERT_TRUE(watch.touched(touched)) << "events were lost";
  }
  for (const std::string& name : touched) {
    EXPECT_FALSE(inputs.contains(name)) << name << " is an input and was only to be read";
    EXPECT_TRUE(inputs.contains(name) || catalogue.names(name))
        << name << " was made, written or deleted by the run but is not in the catalogue";
  }
  // And the catalogue names nothing the run does not make: a run with the
  // ratio routine makes every file but the crash log.
  for (const RunFile& file : catalogue.files()) {
    if (file.role == RunFileRole::CrashLog) continue;
    const std::string name = exampleName(file, "1");
    EXPECT_TRUE(touched.contains(name)) << name << " is in the catalogue but the run never made it";
  }
}

TEST_F(RunFileCatalogueTest, EveryNameOfTheCatalogueIsRefusedAsTheWordFile) {
  const std::string words = testing::fileBytes("words.txt");
  for (const RunFile& file : catalogue.files()) {
    const std::string name = exampleName(file);
    SCOPED_TRACE(name);
    testing::writeFileBytes(name, words);
    expectRefusedBeforeAnyWork({"--words", name, "--documents", "8"}, {name});
    // In capitals too: the run finds its inputs ignoring case.
    std::string capitals = name;
    for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    fs::rename(name, capitals);
    expectRefusedBeforeAnyWork({"--words", capitals, "--documents", "8"}, {capitals});
    EXPECT_EQ(testing::fileBytes(capitals), words);
    fs::remove(capitals);
  }
}

TEST_F(RunFileCatalogueTest, AnInputThatIsAnotherNameOfARunFileIsRefused) {
  const std::string text1 = testing::fileBytes("TEXT1.TXT");
  fs::remove("TEXT1.TXT");
  // The user's text stands under a name the run writes; the document leads to it.
  testing::writeFileBytes("t1.txt", text1);
  fs::create_symlink("t1.txt", "text1.txt");
  expectRefusedBeforeAnyWork(kSampleRun, {"text1.txt", "t1.txt"});
  EXPECT_EQ(testing::fileBytes("t1.txt"), text1);
  fs::remove("text1.txt");
  // A second hard link is the same file as well, in any case of the name.
  fs::create_hard_link("t1.txt", "Text1.txt");
  expectRefusedBeforeAnyWork(kSampleRun, {"Text1.txt", "t1.txt"});
  fs::remove("Text1.txt");
  // A link through another folder to a table of the run.
  fs::rename("t1.txt", "TEXT1.TXT");
  testing::writeFileBytes("matrix.txt", testing::fileBytes("TEXT2.TXT"));
  fs::remove("TEXT2.TXT");
  fs::create_directory("sub");
  fs::create_symlink("../matrix.txt", "sub/doc");
  fs::create_symlink("sub/doc", "TEXT2.TXT");
  expectRefusedBeforeAnyWork(kSampleRun, {"TEXT2.TXT", "matrix.txt"});
  // The word file as a hard link of a network file.
  testing::writeFileBytes("cosine.dat", testing::fileBytes("words.txt"));
  fs::create_hard_link("cosine.dat", "mywords.txt");
  expectRefusedBeforeAnyWork({"--words", "mywords.txt", "--documents", "1"},
                             {"mywords.txt", "cosine.dat"});
}

TEST_F(RunFileCatalogueTest, ANumberedRunFileBeyondTheDocumentsIsNoneOfThisRun) {
  // t9.txt is no file of a run of 8 documents: a document may lead to it.
  const std::string text1 = testing::fileBytes("TEXT1.TXT");
  fs::remove("TEXT1.TXT");
  testing::writeFileBytes("t9.txt", text1);
  fs::create_symlink("t9.txt", "text1.txt");
  const Finished finished = runWithPipes(kSampleRun, "");
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(testing::fileBytes("t9.txt"), text1);
  EXPECT_NE(testing::fileBytes("t1.txt").find("Co-word analysis maps"), std::string::npos);
}

TEST_F(RunFileCatalogueTest, TheDialogueSaysSoAsAFailure) {
  const std::string text1 = testing::fileBytes("TEXT1.TXT");
  fs::remove("TEXT1.TXT");
  testing::writeFileBytes("t1.txt", text1);
  fs::create_symlink("t1.txt", "text1.txt");
  // Banner key, the default word file, 8 documents; the input ends at the
  // failure box, which then quits.
  const Finished finished = runWithPipes({}, "x\r\r8\r");
  EXPECT_EQ(finished.status, 1) << finished.err;
  // The box wraps its text.
  EXPECT_NE(finished.out.find("Open error: text1.txt is the same file as"), std::string::npos)
      << finished.out;
  EXPECT_NE(finished.out.find("t1.txt, a file the run writes or deletes"), std::string::npos);
  EXPECT_EQ(testing::fileBytes("t1.txt"), text1);
  EXPECT_FALSE(fs::exists("matrix.dbf"));
}

TEST_F(RunFileCatalogueTest, TheUsersFilesBesideTheTemporaryTablesStay) {
  const std::vector<std::string> users = {"temperature.dbf", "wftemplate.dbf", "temp2.dbf",
                                          "wftemp2.dbf", "TEMP.DBF.bak"};
  for (const std::string& name : users) testing::writeFileBytes(name, "the user's " + name);
  const auto expectKept = [&] {
    for (const std::string& name : users) {
      EXPECT_EQ(testing::fileBytes(name), "the user's " + name) << name;
    }
  };
  for (const char* ratio : {"yes", "no"}) {
    SCOPED_TRACE(ratio);
    const Finished finished =
        runWithPipes({"--words", "words.txt", "--documents", "8", "--ratio", ratio}, "");
    EXPECT_EQ(finished.status, 0) << finished.err;
    expectKept();
    EXPECT_FALSE(fs::exists("wftemp1.dbf"));
  }
  // A run that fails cleans up after itself by name as well.
  fs::remove("cosine.dbf");
  fs::create_directory("cosine.dbf");
  const Finished failed = runWithPipes(kSampleRun, "");
  EXPECT_EQ(failed.status, 1) << failed.err;
  expectKept();
  EXPECT_FALSE(fs::exists("temp.dbf"));
  EXPECT_FALSE(fs::exists("wftemp1.dbf"));
}

// The names the README's tables of files give (first column), and those of
// its paragraph on temporary files; "t1.txt ... tN.txt" as "t<k>.txt".
std::set<std::string> readmeFileNames() {
  std::ifstream in(std::string(COWORD_SOURCE_DIR) + "/README.md");
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  const std::size_t from = text.find("### Files it writes");
  const std::size_t to = text.find("\n## ", from);
  std::istringstream section(text.substr(from, to - from));
  const std::regex quoted("`([^`]+)`");
  const std::regex numbered("^([a-z_]+)N(\\.[a-z]+)$");
  std::set<std::string> names;
  bool inTemporaries = false;
  for (std::string line; std::getline(section, line);) {
    if (line.rfind("Temporary files", 0) == 0) inTemporaries = true;
    if (line.empty()) inTemporaries = false;
    std::string scanned;
    if (line.rfind("| `", 0) == 0) {
      scanned = line.substr(0, line.find('|', 1));
    } else if (inTemporaries) {
      scanned = line;
    }
    for (std::sregex_iterator match(scanned.begin(), scanned.end(), quoted), end; match != end;
         ++match) {
      std::string name = (*match)[1];
      if (name.find('.') == std::string::npos) continue;
      std::smatch parts;
      if (std::regex_match(name, parts, numbered)) {
        std::string pattern = parts[1].str();
        pattern += kDocumentNumber;
        pattern += parts[2].str();
        name = pattern;
      }
      if (std::regex_match(name, std::regex("^[a-z_]+1\\.[a-z]+$")) && scanned.find("…") != std::string::npos) {
        continue;  // the first of "t1.txt … tN.txt", named by the N form
      }
      names.insert(name);
    }
  }
  return names;
}

TEST(RunFileCatalogue, TheReadmesTablesOfFilesNameTheCatalogue) {
  const FileCatalogue catalogue = runFileCatalogue();
  std::set<std::string> catalogued;
  for (const RunFile& file : catalogue.files()) catalogued.insert(file.name);
  EXPECT_EQ(readmeFileNames(), catalogued);
}

}  // namespace
}  // namespace coword
