#include "prepare/copyright_notice.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

// One abstract and the exact text expected to remain after its notices go.
struct NoticeCase {
  const char* abstract;
  const char* kept;
};

TEST(CopyrightNotice, NoticesGoAndTheAbstractStays) {
  const NoticeCase cases[] = {
      {"Words co-occur. \xC2\xA9 2019 Elsevier B.V. All rights reserved.", "Words co-occur."},
      {"Words co-occur. Copyright \xC2\xA9 2020 John Wiley & Sons, Ltd.", "Words co-occur."},
      {"Copyright 2018 The Authors. Words co-occur in titles.", "Words co-occur in titles."},
      {"Words co-occur. (C) 2018 Published by Elsevier Ltd. All rights reserved.", "Words co-occur."},
      {"Words co-occur. All rights reserved.", "Words co-occur."},
      {"\xC2\xA9 2021 The Authors. Published by Elsevier B.V. Words co-occur.", "Words co-occur."},
      // A notice in the middle: the sentences after it stay.
      {"First. \xC2\xA9 2019 Elsevier B.V. All rights reserved. Then more text.",
       "First. Then more text."},
      // Not a notice: the word in a sentence, a (c) that lists, no sentence start.
      {"We study copyright law.", "We study copyright law."},
      {"Three kinds: (a) one, (b) two, (c) three.", "Three kinds: (a) one, (b) two, (c) three."},
      {"Copyrighted texts (c) 1999 were read.", "Copyrighted texts (c) 1999 were read."},
      {"", ""},
  };
  // The abstract is printed with a failure, so the failing case can be found.
  for (const NoticeCase& c : cases) {
    EXPECT_EQ(withoutCopyrightNotices(c.abstract), c.kept) << c.abstract;
  }
}

TEST(CopyrightNotice, ALongAbstractAfterANoticeWithoutReservedRightsLosesOnlyTheSentence) {
  const std::string rest(400, 'x');
  const std::string abstract = "Copyright 2020 IEEE. Methods: " + rest + ".";
  EXPECT_EQ(withoutCopyrightNotices(abstract), "Methods: " + rest + ".");
}

}  // namespace
}  // namespace coword
