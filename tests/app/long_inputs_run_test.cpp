// The real program on inputs that take long to read: a word file of tens of
// megabytes is read with memory that follows its distinct words, and the end
// signals (SIGTERM, SIGHUP, SIGINT) end a scripted run within a second in
// whichever phase is reading; its timer signal never ends a run, also under
// valgrind, which delivers signals late.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_runner.h"
#include "support/sample_corpus.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

// The program of a sanitizer build cannot run under valgrind.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COWORD_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define COWORD_SANITIZED 1
#endif

namespace coword {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::Finished;
using testing_support::runWithPipes;

// Writes `unit` again and again up to about `bytes`.
void writeRepeated(const std::string& name, const std::string& unit, std::size_t bytes) {
  std::string block;
  while (block.size() < (1u << 20)) block += unit;
  std::ofstream out(name, std::ios::binary);
  for (std::size_t written = 0; written < bytes; written += block.size()) out << block;
}

struct RunUsage {
  int status = -1;
  long peakKilobytes = 0;
};

// A scripted run with its standard streams on /dev/null, and its peak
// resident memory.
RunUsage measuredRun(const std::vector<std::string>& arguments) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) ::dup2(devNull, fd);
    std::vector<char*> argv{const_cast<char*>(COWORD_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(COWORD_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

class LongInputsRun : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    testing::copySampleCorpus();
  }
};

TEST_F(LongInputsRun, BigWordFileIsReadInMemoryThatFollowsItsDistinctWords) {
  // 40 MB of the sample's words over and over, each line once more in
  // capitals: the word list is that of the sample's word file.
  const std::string words = readFile("words.txt");
  std::string upper = words;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  writeRepeated("big.txt", words + upper, 40u << 20);

  const RunUsage run = measuredRun({"--words", "big.txt", "--documents", "8"});
  ASSERT_EQ(run.status, 0);
  // A 300 MB word file must stay below 256 MiB; this one, in proportion,
  // below 34 MiB (the whole file alone would be 40). A sanitizer's shadow
  // memory makes any figure meaningless.
#ifndef COWORD_SANITIZED
  EXPECT_LT(run.peakKilobytes, 34 * 1024);
#endif
  const std::string bigList = readFile("words.dbf");
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});

  ASSERT_EQ(measuredRun({"--words", "words.txt", "--documents", "8"}).status, 0);
  EXPECT_EQ(bigList, readFile("words.dbf"));
}

// The procedure the verbose cancel report names first: where the run was
// stopped.
std::string stoppedIn(const std::string& errors) {
  const std::string marker = "coword:   at ";
  const std::size_t at = errors.find(marker);
  if (at == std::string::npos) return "(no cancel report)";
  const std::size_t from = at + marker.size();
  return errors.substr(from, errors.find('(', from) - from);
}

// Whether the program holds a file of this name open: the phase that reads it
// is under way. A file's existing says only that its writing has begun.
bool holdsOpen(pid_t program, const std::string& name) {
  std::error_code error;
  for (const fs::directory_entry& fd : fs::directory_iterator(
           "/proc/" + std::to_string(program) + "/fd", error)) {
    const fs::path target = fs::read_symlink(fd.path(), error);
    if (!error && target.filename() == name) return true;
  }
  return false;
}

TEST_F(LongInputsRun, EndSignalsStopEveryReadingPhaseWithinASecond) {
  // A 60 MB document of paragraph lines, and a 60 MB word file of lines that
  // hold no word: each takes the run well over a second to read.
  std::string paragraph;
  while (paragraph.size() < 1200) paragraph += "NETWORK ANALYSIS OF WORDS ";
  writeRepeated("TEXT1.TXT", paragraph + "\n", 60u << 20);
  writeRepeated("none.txt", "a\r\n", 60u << 20);

  struct Case {
    int signal;
    std::string wordFile;
    std::string startedWhen;  // the file that shows the phase has begun
    std::string phase;        // the procedure the cancel report names
    // A file the program holds open only in that phase; the word file is
    // opened once before any work too, so its phase also waits for t8.txt.
    std::string heldOpen = "";
  };
  const Case cases[] = {
      {SIGTERM, "words.txt", "t1.txt", "CONVERSION"},
      {SIGHUP, "none.txt", "t8.txt", "WORDLIST", "none.txt"},
      {SIGINT, "words.txt", "text1.dbf", "TEXTPREP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    for (const char* left : {"t1.txt", "t8.txt", "text1.dbf"}) fs::remove(left);
    Clock::time_point signalled{};
    const Finished finished =
        runWithPipes({"--words", c.wordFile, "--documents", "8", "--verbose"}, "", [&](pid_t program) {
          if (!fs::exists(c.startedWhen)) return false;
          if (!c.heldOpen.empty() && !holdsOpen(program, c.heldOpen)) return false;
          signalled = Clock::now();
          ::kill(program, c.signal);
          return true;
        });
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled);
    EXPECT_NE(finished.status, -1) << "still running after the patience of the runner";
    EXPECT_LT(took.count(), 1000);
    EXPECT_EQ(stoppedIn(finished.err), c.phase) << finished.err;
    EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
  }
}

TEST_F(LongInputsRun, TimerSignalNeverEndsARunUnderValgrind) {
#ifdef COWORD_SANITIZED
  GTEST_SKIP() << "valgrind cannot run a program built with AddressSanitizer";
#endif
  if (std::system("valgrind --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "valgrind is not installed";
  // The empty word file ends the run early, right after its timer was busiest:
  // the path on which a late timer signal met the default handler.
  writeFile("empty.txt", "");
  const std::string command = std::string("valgrind -q --error-exitcode=99 ") + COWORD_BINARY +
                              " --words empty.txt --documents 8 >/dev/null 2>err.log";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_NE(WEXITSTATUS(status), 128 + SIGALRM) << readFile("err.log");
    EXPECT_NE(WEXITSTATUS(status), 99) << readFile("err.log");
  }
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

// Whether the process holds the file open.
bool holdsOpen(pid_t process, const fs::path& file) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    std::error_code unreadable;
    if (fs::read_symlink(entry.path(), unreadable) == file) return true;
  }
  return false;
}

// A live log: another writer keeps appending to a document while the run
// converts it. The copy holds the document as far as it reached when it was
// opened, and the run goes on to its end.
TEST_F(LongInputsRun, DocumentThatGrowsWhileReadIsReadUpToItsSizeWhenOpened) {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
  writeRepeated("words.txt", "network\r\n", 8);
  writeRepeated("text1.txt", "network analysis of a growing log\r\n", 16u << 20);
  const fs::path document = fs::absolute("text1.txt");
  std::string block;
  while (block.size() < (256u << 10)) block += "a line appended to the log\r\n";
  std::uintmax_t sizeSeenOpen = 0;
  const auto started = Clock::now();
  const Finished run = runWithPipes(
      {"--words", "words.txt", "--documents", "1", "--ratio", "no"}, "", [&](pid_t program) {
        if (sizeSeenOpen == 0 && holdsOpen(program, document)) sizeSeenOpen = fs::file_size(document);
        std::ofstream(document, std::ios::binary | std::ios::app) << block;
        if (Clock::now() - started < std::chrono::seconds(60)) return false;
        ::kill(program, SIGKILL);
        return true;
      });
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_NE(sizeSeenOpen, 0u) << "the run never was seen holding the document";
  // The run measures the document just after opening it, so one block
  // appended between its open and that measure may be read too; the
  // conversion adds at most a byte to a 512-byte block (a CR LF split between
  // two blocks), and a line end and the end mark at the end. Read without
  // end, the copy would hold a block for every few milliseconds of the run.
  const std::uintmax_t measured = sizeSeenOpen + block.size();
  EXPECT_LE(fs::file_size("t1.txt"), measured + measured / 512 + 3);
  EXPECT_GE(fs::file_size("t1.txt"), std::uintmax_t{16} << 20);
}

}  // namespace
}  // namespace coword
