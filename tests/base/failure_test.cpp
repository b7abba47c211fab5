/*
 * Covers how a Failure is turned into a message and a note, and how defaultFailureHandling
 * decides. Some failures get a silent decision without calling ask. Others go to ask, which
 * receives "Quit", then "Retry" if canRetry and "Default" if canDefault; the returned index picks
 * from that list, and 0 means Break. The network error flag is global, and raiseFailureOrStop
 * turns a Break into RunStopped.
 */
#include "base/failure.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/recording_failures.h"

namespace coword {
namespace {

TEST(FailureMessage, NamesFileOrOperationAndCarriesTheSystemCodeAsANote) {
  Failure open = makeFailure(kOpenError, "SDF", 1001);
  open.fileName = "words.txt";
  open.systemCode = 2;
  EXPECT_EQ(failureMessage(open), "Error SDF/1001  Open error: words.txt");
  EXPECT_EQ(failureNote(open), "(DOS Error 2)");

  Failure width = makeFailure(kDataWidthError, "TABLES", 1021);
  width.operation = "CHI_SQ";
  EXPECT_EQ(failureMessage(width), "Error TABLES/1021  Data width error: CHI_SQ");
  EXPECT_EQ(failureNote(width), "");

  Failure bare;
  bare.severity = 1;
  EXPECT_EQ(failureMessage(bare), "Warning ???" "/???");
}

TEST(FailureMessage, FileNameWinsOverOperation) {
  Failure failure = makeFailure(kCreateError, "TERM", 2014);
  failure.fileName = "coocc.dat";
  failure.operation = "SET PRINTER";
  EXPECT_EQ(failureMessage(failure), "Error TERM/2014  Create error: coocc.dat");
}

struct Asked {
  int calls = 0;
  std::vector<std::string> options;
};

TEST(DefaultFailureHandling, SilentRules) {
  Asked asked;
  auto ask = [&](const Failure&, const std::vector<std::string>& options) {
    ++asked.calls;
    asked.options = options;
    return 0;
  };
  Failure divide = makeFailure(kZeroDivisor, "BASE", 1340);
  divide.canSubstitute = true;
  FailureAnswer r = defaultFailureHandling(divide, ask);
  EXPECT_EQ(r.decision, Decision::Substitute);
  EXPECT_TRUE(r.substitute.isInteger());
  EXPECT_EQ(r.substitute.integerValue(), 0);

  Failure lock = makeFailure(kLockFailure, "DBCMD", 1);
  lock.canRetry = true;
  EXPECT_EQ(defaultFailureHandling(lock, ask).decision, Decision::Retry);

  // The flag stays set once set, so it is cleared before each case to prove that this case set it.
  resetNetworkErrorFlag();
  Failure inUse = makeFailure(kOpenError, "TABLES", 1001);
  inUse.systemCode = 32;
  inUse.canDefault = true;
  inUse.canRetry = true;
  EXPECT_EQ(defaultFailureHandling(inUse, ask).decision, Decision::Default);
  EXPECT_TRUE(networkErrorFlag());

  resetNetworkErrorFlag();
  Failure append = makeFailure(kAppendLockFailed, "DBCMD", 1);
  append.canDefault = true;
  EXPECT_EQ(defaultFailureHandling(append, ask).decision, Decision::Default);
  EXPECT_TRUE(networkErrorFlag());
  // None of the four silent cases consulted ask.
  EXPECT_EQ(asked.calls, 0);
}

TEST(DefaultFailureHandling, AsksWithTheOptionsTheFailureAllows) {
  std::vector<std::string> offered;
  int choice = 0;
  auto ask = [&](const Failure&, const std::vector<std::string>& options) {
    offered = options;
    return choice;
  };
  Failure open = makeFailure(kOpenError, "SDF", 1001);
  open.systemCode = 2;
  open.canRetry = true;
  open.canDefault = true;

  choice = 1;
  EXPECT_EQ(defaultFailureHandling(open, ask).decision, Decision::Retry);
  // The options list shows that choice 1 meant Retry and choice 2 meant Default.
  EXPECT_EQ(offered, (std::vector<std::string>{"Quit", "Retry", "Default"}));
  choice = 2;
  EXPECT_EQ(defaultFailureHandling(open, ask).decision, Decision::Default);
  choice = 0;
  EXPECT_EQ(defaultFailureHandling(open, ask).decision, Decision::Break);

  Failure width = makeFailure(kDataWidthError, "TABLES", 1021);
  width.canDefault = true;
  choice = 1;
  // Here choice 1 is Default, since only Quit and Default are offered; the index follows the
  // offered list, not a fixed meaning.
  EXPECT_EQ(defaultFailureHandling(width, ask).decision, Decision::Default);
  EXPECT_EQ(offered, (std::vector<std::string>{"Quit", "Default"}));
}

TEST(DefaultFailureHandling, InstalledHandlerDecidesAndBreakStopsTheRun) {
  const testing::RecordingFailures quitting;
  Failure failure = makeFailure(kWorkareaNotInUse, "DBCMD", 2001);
  EXPECT_EQ(raiseFailure(failure).decision, Decision::Break);
  try {
    raiseFailureOrStop(failure);
    FAIL() << "a break must stop the run";
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.exitStatus(), 1);
  }
  // RecordingFailures saw both raises, the plain one and the one that stopped.
  EXPECT_EQ(quitting.raised().size(), 2u);
}

TEST(DosErrorCode, MapsTheSystemErrorsTheMessagesShow) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 2},   {ENOTDIR, 3}, {EMFILE, 4},  {ENFILE, 4},      {EACCES, 5},
      {EPERM, 5},    {EROFS, 19},  {EBUSY, 32},  {EWOULDBLOCK, 32}, {ETXTBSY, 32},
      {EEXIST, 80},  {ENOSPC, 112}, {EIO, EIO},
  };
  // Errno values with no mapping pass through unchanged, as EIO shows.
  for (auto [errnoValue, dos] : cases) EXPECT_EQ(dosErrorCode(errnoValue), dos) << errnoValue;
}

}  // namespace
}  // namespace coword
