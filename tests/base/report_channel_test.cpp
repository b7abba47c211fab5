/*
 * Checks the report channel, which copies console lines into a print file and an alternate file,
 * each only while its own switch is on. The expected bytes show each line written as CR LF
 * followed by the text, so a file starts with a line break and ends with its last line. The
 * alternate file also gets a 0x1A byte when it closes, unless it was opened with EndMark::Omit.
 * Opening a file in an occupied slot closes the old one, and endOfRun closes both. Create and
 * write failures are raised as failures, which RecordingFailures answers here with Default, Retry
 * or Break.
 */
#include "base/report_channel.h"

#include <gtest/gtest.h>

#include "base/console.h"
#include "support/test_disk.h"
#include "support/scratch_directory.h"
#include "support/recording_failures.h"

namespace coword {
namespace {

using testing::fileBytes;

class ReportChannelTest : public ::testing::Test {
 protected:
  // reportChannel() hands out one shared channel, so it is reset before and after each test to
  // keep switches and open files from carrying over into the next test.
  void SetUp() override { reportChannel().reset(); }
  void TearDown() override { reportChannel().reset(); }

  ReportChannel& channel = reportChannel();
  testing::ScratchDirectory directory;
};

TEST_F(ReportChannelTest, PrintFileHoldsEachLineAfterItsLineBreakAndNothingOnClose) {
  // With the echo off, the print file is the only place the lines go. The expected bytes show that
  // closing adds nothing, not even a final line break.
  channel.setConsoleEcho(false);
  channel.setPrinting(true);
  channel.openPrintFile("coocc.dat");
  console().writeLine("X");
  console().writeLine("Y");
  channel.closePrintFile();
  // Each line's CR LF comes before its text, so "X" then "Y" gives CR LF X CR LF Y.
  EXPECT_EQ(fileBytes("coocc.dat"), "\r\nX\r\nY");
}

TEST_F(ReportChannelTest, AlternateFileEndsWithTheEndOfFileByte) {
  // The file is opened before its switch is turned on. Order does not matter, because lines are
  // only written while both hold.
  channel.openAlternateFile("labels.sps");
  channel.setAlternate(true);
  console().writeLine("X");
  console().writeLine("Y");
  channel.closeAlternateFile();
  EXPECT_EQ(fileBytes("labels.sps"), "\r\nX\r\nY\x1A");
}

// An empty writeLine still writes its leading CR LF, and that is the only way a file can end with
// a line break.
TEST_F(ReportChannelTest, AnEmptyLastLineEndsTheFileWithALineBreak) {
  channel.setPrinting(true);
  channel.openPrintFile("coocc.dat");
  console().writeLine("DL");
  console().writeLine();
  channel.closePrintFile();
  EXPECT_EQ(fileBytes("coocc.dat"), "\r\nDL\r\n");
}

// Lines written while a switch is off are dropped, not held back until it turns on. endOfRun then
// closes both files, and only the alternate one gets its end byte.
TEST_F(ReportChannelTest, LinesWhileASwitchIsOffDoNotReachItsOpenFile) {
  channel.openPrintFile("print.dat");
  channel.openAlternateFile("alternate.sps");
  console().writeLine("neither");
  channel.setPrinting(true);
  console().writeLine("print");
  channel.setPrinting(false);
  channel.setAlternate(true);
  console().writeLine("alternate");
  channel.setAlternate(false);
  console().writeLine("neither again");
  channel.endOfRun();
  EXPECT_EQ(fileBytes("print.dat"), "\r\nprint");
  EXPECT_EQ(fileBytes("alternate.sps"), "\r\nalternate\x1A");
}

// Trace: "1" goes to coocc.dat. Then cosine.dat replaces it and gets "2". Turning the alternate
// switch on leaves printing on, so "3" and "4" reach cosine.dat and whichever alternate file is
// open. a.sps, closed by the next open, still gets its 0x1A.
TEST_F(ReportChannelTest, OpeningTheNextFileClosesThePreviousOneTheWayItsSlotCloses) {
  channel.setPrinting(true);
  channel.openPrintFile("coocc.dat");
  console().writeLine("1");
  channel.openPrintFile("cosine.dat");
  console().writeLine("2");
  channel.setAlternate(true);
  channel.openAlternateFile("a.sps");
  console().writeLine("3");
  channel.openAlternateFile("b.sps");
  console().writeLine("4");
  channel.endOfRun();
  EXPECT_EQ(fileBytes("coocc.dat"), "\r\n1");
  EXPECT_EQ(fileBytes("cosine.dat"), "\r\n2\r\n3\r\n4");
  EXPECT_EQ(fileBytes("a.sps"), "\r\n3\x1A");
  EXPECT_EQ(fileBytes("b.sps"), "\r\n4\x1A");
}

// The end mark is chosen per file when it is opened. a.sps, c.sps and d.sps lack the 0x1A whether
// they are closed by the next open, by closeAlternateFile or by endOfRun. b.sps, opened with the
// default, has it.
TEST_F(ReportChannelTest, AnAlternateFileOpenedWithoutEndMarkEndsWithItsLastLineHoweverItCloses) {
  channel.setAlternate(true);
  channel.openAlternateFile("a.sps", EndMark::Omit);
  console().writeLine("1");
  channel.openAlternateFile("b.sps");
  console().writeLine("2");
  channel.openAlternateFile("c.sps", EndMark::Omit);
  console().writeLine("3");
  channel.closeAlternateFile();
  channel.openAlternateFile("d.sps", EndMark::Omit);
  console().writeLine("4");
  channel.endOfRun();
  EXPECT_EQ(fileBytes("a.sps"), "\r\n1");
  EXPECT_EQ(fileBytes("b.sps"), "\r\n2\x1A");
  EXPECT_EQ(fileBytes("c.sps"), "\r\n3");
  EXPECT_EQ(fileBytes("d.sps"), "\r\n4");
}

TEST_F(ReportChannelTest, OpeningOverAnExistingFileLeavesOnlyTheNewContent) {
  // The old contents are 5000 bytes, far longer than the new ones, so any leftover tail would
  // show. Opening must truncate.
  testing::writeFileBytes("cosine.dat", std::string(5000, 'z'));
  testing::writeFileBytes("labels.sps", std::string(5000, 'z'));
  channel.setPrinting(true);
  channel.openPrintFile("cosine.dat");
  channel.openAlternateFile("labels.sps");
  channel.setAlternate(true);
  console().writeLine("new");
  channel.endOfRun();
  EXPECT_EQ(fileBytes("cosine.dat"), "\r\nnew");
  EXPECT_EQ(fileBytes("labels.sps"), "\r\nnew\x1A");
}

TEST_F(ReportChannelTest, AFileIsCreatedAtOnceAndBytesGoOutUntranslated) {
  channel.setPrinting(true);
  channel.openPrintFile("raw.dat");
  // The file exists as soon as it is opened, before any line reaches it.
  EXPECT_TRUE(disk().exists("raw.dat"));
  // The length is given explicitly. writeText passes the bytes through as they are: no CR LF is
  // added, and an embedded 0x1A or a lone CR is not changed.
  const std::string raw("\xE9\n\r\t\x1A\x80", 6);
  console().writeText(raw);
  channel.closePrintFile();
  EXPECT_EQ(fileBytes("raw.dat"), raw);
}

// On a full disk a report file cut short is removed and named: the print file
// when printing is switched off after its lines, the alternate file when it
// is closed. At the end of the run nothing is raised any more.
TEST_F(ReportChannelTest, FileThatCannotBeWrittenWholeIsRemovedAndNamed) {
  // For the print file the failure is expected when printing is switched off after the line. For
  // the alternate file it is expected on closeAlternateFile.
  const struct {
    bool print;
    const char* name;
    const char* message;
  } cases[] = {
      {true, "coocc.dat", "Error TERM/2015  Write error: coocc.dat"},
      {false, "labels.sps", "Error TERM/2016  Write error: labels.sps"},
  };
  for (const auto& c : cases) {
    testing::TestDisk full;
    full.failWritesAfter(0);
    // Default lets the run go on after the failure is recorded.
    testing::RecordingFailures failures({Decision::Default});
    if (c.print) {
      channel.setPrinting(true);
      channel.openPrintFile(c.name);
    } else {
      channel.openAlternateFile(c.name);
      channel.setAlternate(true);
    }
    console().writeLine("lost");
    if (c.print) {
      channel.setPrinting(false);
    } else {
      channel.closeAlternateFile();
    }
    // The failure is raised exactly once, can be defaulted, and leaves no partial file under the
    // name.
    ASSERT_EQ(failures.raised().size(), 1u) << c.name;
    EXPECT_EQ(failureMessage(failures.raised()[0]), c.message);
    EXPECT_EQ(failureNote(failures.raised()[0]), "(DOS Error 112)");
    EXPECT_TRUE(failures.raised()[0].canDefault);
    EXPECT_FALSE(disk().exists(c.name));
    // The next case starts from a fresh channel, with no slot left open from this one.
    channel.reset();
  }
  // The same failed write met only at endOfRun raises nothing, yet the cut-short file is still
  // removed.
  testing::TestDisk full;
  full.failWritesAfter(0);
  testing::RecordingFailures failures;
  channel.openAlternateFile("obsexp.txt");
  channel.setAlternate(true);
  console().writeLine("lost");
  channel.endOfRun();
  EXPECT_TRUE(failures.raised().empty());
  EXPECT_FALSE(disk().exists("obsexp.txt"));
}

// The slot under test, and the number the create error's message must carry for it: 2014 for the
// print file and 2013 for the alternate file, as instantiated below.
struct CreateFailureCase {
  bool printFile;
  int subsystemCode;
};

class ReportFileCreateFailure : public ReportChannelTest,
                                public ::testing::WithParamInterface<CreateFailureCase> {
 protected:
  // This uses the same orders as the other tests: the print switch before its open, and the
  // alternate open before its switch. The create failure comes out of the open call itself, as
  // QuitEndsTheRun shows by expecting the throw from open.
  void open(const std::string& name) {
    if (GetParam().printFile) {
      channel.setPrinting(true);
      channel.openPrintFile(name);
    } else {
      channel.openAlternateFile(name);
      channel.setAlternate(true);
    }
  }
};

TEST_P(ReportFileCreateFailure, RaisesCreateErrorAndAfterDefaultDropsTheLines) {
  testing::TestDisk refusing;
  refusing.failOpen("coocc.dat", EACCES);
  testing::RecordingFailures failures({Decision::Default});
  open("coocc.dat");
  console().writeLine("lost");
  channel.endOfRun();

  // One failure for the refused create. The lost line and endOfRun add none.
  ASSERT_EQ(failures.raised().size(), 1u);
  const Failure& failure = failures.raised()[0];
  EXPECT_EQ(failureMessage(failure),
            "Error TERM/" + std::to_string(GetParam().subsystemCode) + "  Create error: coocc.dat");
  EXPECT_EQ(failure.systemCode, 5);
  EXPECT_TRUE(failure.canRetry);
  EXPECT_TRUE(failure.canDefault);
  EXPECT_FALSE(disk().exists("coocc.dat"));
  // No printer device stands in for the print file on this platform.
  EXPECT_FALSE(disk().exists("LPT1"));
  // Only one open attempt is made. After Default, neither the later line nor endOfRun tries to
  // create the file again.
  EXPECT_EQ(refusing.opensOf("coocc.dat"), 1);
}

TEST_P(ReportFileCreateFailure, RetryCreatesTheFileOnTheNextAttempt) {
  testing::TestDisk refusing;
  // This disk refuses only the first open. Retry makes the channel try again, the second open
  // succeeds, and the line is kept with the slot's usual ending.
  refusing.failOpen("coocc.dat", EACCES, 1);
  testing::RecordingFailures failures({Decision::Retry});
  open("coocc.dat");
  console().writeLine("kept");
  channel.endOfRun();
  ASSERT_EQ(failures.raised().size(), 1u);
  EXPECT_EQ(refusing.opensOf("coocc.dat"), 2);
  EXPECT_EQ(fileBytes("coocc.dat"), GetParam().printFile ? "\r\nkept" : "\r\nkept\x1A");
}

TEST_P(ReportFileCreateFailure, QuitEndsTheRun) {
  testing::TestDisk refusing;
  refusing.failOpen("coocc.dat", EACCES);
  testing::RecordingFailures failures({Decision::Break});
  // Break turns into a RunStopped exception thrown out of the open call, so the run ends there.
  EXPECT_THROW(open("coocc.dat"), RunStopped);
}

INSTANTIATE_TEST_SUITE_P(Slots, ReportFileCreateFailure,
                         ::testing::Values(CreateFailureCase{true, 2014},
                                           CreateFailureCase{false, 2013}),
                         [](const auto& info) {
                           // The test names show the slot instead of a parameter index.
                           return info.param.printFile ? "PrintFile" : "AlternateFile";
                         });

}  // namespace
}  // namespace coword
