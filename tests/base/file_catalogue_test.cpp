/*
 * A FileCatalogue holds run files with a role each, added in declaration order. A name containing
 * "<k>" stands for one file per document number. find matches names without regard to case and
 * accepts only a proper number in place of the mark. namesOf lists only fixed names.
 * documentNumberIn returns the number in place of the mark, or 0 when there is none.
 */
#include "base/file_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coword {
namespace {

FileCatalogue smallCatalogue() {
  FileCatalogue catalogue;
  catalogue.add({{"words.dbf", RunFileRole::Result},
                 {"t<k>.txt", RunFileRole::Working},
                 {"temp.dbf", RunFileRole::Scratch},
                 {"wftemp1.dbf", RunFileRole::Scratch},
                 {"words2.dbf", RunFileRole::Backup}});
  // A second floor declaring the structure table it also rebuilds.
  catalogue.add({"temp.dbf", RunFileRole::Scratch});
  return catalogue;
}

TEST(FileCatalogue, FindsExactNamesIgnoringCaseAndNumberedNamesForAnyDocument) {
  const FileCatalogue catalogue = smallCatalogue();
  const struct {
    const char* name;
    const char* entry;  // null: not a file of the run
  } cases[] = {
      {"words.dbf", "words.dbf"}, {"WORDS.DBF", "words.dbf"}, {"t1.txt", "t<k>.txt"},
      {"T12.TXT", "t<k>.txt"},    {"t.txt", nullptr},         {"t01.txt", nullptr},
      {"t0.txt", nullptr},        {"t1x.txt", nullptr},       {"tt1.txt", nullptr},
      {"temperature.dbf", nullptr}, {"wftemplate.dbf", nullptr}, {"temp2.dbf", nullptr},
      {"words.dbf.bak", nullptr}, {"", nullptr},
  };
  // A null entry means the name must not match any catalogue file, including near misses such as a
  // leading zero, a missing number or extra letters.
  for (const auto& c : cases) {
    const RunFile* found = catalogue.find(c.name);
    if (c.entry == nullptr) {
      EXPECT_EQ(found, nullptr) << c.name;
    } else {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(found->name, c.entry) << c.name;
    }
  }
}

TEST(FileCatalogue, ListsTheFixedNamesOfARoleOnceInDeclarationOrder) {
  const FileCatalogue catalogue = smallCatalogue();
  // There are six adds but five files, because the second temp.dbf is not stored again.
  EXPECT_EQ(catalogue.files().size(), 5u);
  EXPECT_EQ(catalogue.namesOf(RunFileRole::Scratch),
            (std::vector<std::string>{"temp.dbf", "wftemp1.dbf"}));
  // Working has only the patterned t<k>.txt, which namesOf leaves out.
  EXPECT_EQ(catalogue.namesOf(RunFileRole::Working), std::vector<std::string>{});
  EXPECT_EQ(catalogue.namesOf(RunFileRole::Backup), std::vector<std::string>{"words2.dbf"});
}

TEST(DocumentNumber, IsTheNumberInPlaceOfThePatternsMark) {
  EXPECT_EQ(documentNumberIn("text<k>.txt", "TEXT12.TXT"), 12);
  EXPECT_EQ(documentNumberIn("text<k>.txt", "text1.txt"), 1);
  EXPECT_EQ(documentNumberIn("text<k>.txt", "text0.txt"), 0);
  // A leading zero, a zero, a wrong extension, a number too large to hold, or a pattern without
  // the mark all give 0.
  EXPECT_EQ(documentNumberIn("text<k>.txt", "text01.txt"), 0);
  EXPECT_EQ(documentNumberIn("text<k>.txt", "text1.dbf"), 0);
  EXPECT_EQ(documentNumberIn("text<k>.txt", "text99999999999999999999.txt"), 0);
  EXPECT_EQ(documentNumberIn("words.dbf", "words.dbf"), 0);
}

}  // namespace
}  // namespace coword
