/*
 * Checks how a Failure becomes words. failureInWords gives one line made from the failure's kind,
 * its file name or operation, and the system's reason. The quit and cancel reports add a "coword:
 * " prefix to each line. Asked for detail, they also list the call levels in the order given.
 * incompleteFilesReport names the tables a stopped run left open.
 */
#include "ui/scripted_reports.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "base/key.h"

namespace coword {
namespace {

// A failed file operation as the program records one: the error and the
// DOS-style code made from it (none for 0).
Failure fileFailure(int genericCode, const char* subsystem, int code, int systemError) {
  Failure failure = makeFailure(genericCode, subsystem, code);
  failure.fileName = "words.dbf";
  // The verbose quit report below shows ENOENT as "DOS Error 2".
  setSystemError(failure, systemError);
  return failure;
}

TEST(ScriptedReports, EveryFailureInWordsWithTheSystemsReason) {
  Failure width = makeFailure(kDataWidthError, "TABLES", 1021);
  width.operation = "CHI_SQ";
  Failure notInUse = makeFailure(kWorkareaNotInUse, "DBCMD", 2001);
  notInUse.operation = "GOTO";
  const struct {
    Failure failure;
    std::string words;
  } cases[] = {
      {fileFailure(kOpenError, "TABLES", 1001, ENOENT), "cannot open words.dbf: No such file or directory"},
      {fileFailure(kCreateError, "TABLES", 1004, EACCES), "cannot create words.dbf: Permission denied"},
      {fileFailure(kReadError, "TABLES", 1010, EIO), "cannot read words.dbf: Input/output error"},
      {fileFailure(kWriteError, "TABLES", 1011, ENOSPC),
       "cannot write words.dbf whole: No space left on device"},
      // No system error behind it: no reason either.
      {fileFailure(kCorruption, "TABLES", 1012, 0), "words.dbf is damaged (corruption detected)"},
      {width, "a value is too wide for the field CHI_SQ"},
      {notInUse, "workarea not in use: GOTO"},
  };
  // Where a system error was set, its standard message ends the line after a colon.
  for (const auto& c : cases) EXPECT_EQ(failureInWords(c.failure), c.words);
}

TEST(ScriptedReports, QuitCancelAndIncompleteFilesAreMessageLines) {
  const Failure open = fileFailure(kOpenError, "SDF", 1001, ENOENT);
  const std::vector<CallLevel> levels{{"WORDLIST", 12, ""}, {"COWORD", 10, ""}};
  // With detail off only the worded line is printed. With it on there follow the generic error
  // line and one "called from" line for each level, in vector order.
  EXPECT_EQ(scriptedQuitReport(open, levels, false),
            "coword: cannot open words.dbf: No such file or directory\n");
  EXPECT_EQ(scriptedQuitReport(open, levels, true),
            "coword: cannot open words.dbf: No such file or directory\n"
            "coword: Error SDF/1001  Open error: words.dbf (DOS Error 2)\n"
            "coword:   called from WORDLIST(12)\n"
            "coword:   called from COWORD(10)\n");
  // The key that ended the run picks the word: kInterrupt gives "interrupted" and kAltC gives
  // "cancelled". The detailed form lists the levels as "at" lines.
  EXPECT_EQ(scriptedCancelReport(keys::kInterrupt, levels, false), "coword: interrupted\n");
  EXPECT_EQ(scriptedCancelReport(keys::kAltC, levels, true),
            "coword: cancelled\ncoword:   at WORDLIST(12)\ncoword:   at COWORD(10)\n");
  // An empty list prints nothing, not even an empty line.
  EXPECT_EQ(incompleteFilesReport({}), "");
  EXPECT_EQ(incompleteFilesReport({"matrix.dbf", "text3.dbf"}),
            "coword: the run stopped with these tables open; they may be incomplete: matrix.dbf, "
            "text3.dbf\n");
}

}  // namespace
}  // namespace coword
