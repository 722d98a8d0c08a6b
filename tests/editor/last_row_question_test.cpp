// The replace question's text: the name whole when it fits, else shortened in the middle,
// the whole within one screen row.
#include <gtest/gtest.h>

#include <string>

#include "editor/last_row_question.h"
#include "screen/toolkit.h"

namespace fundlark {
namespace {

TEST(ReplaceQuestionTest, NameShortenedInTheMiddleToFitTheRow) {
  const std::string words =
      " was changed by another program since it was loaded. Replace it? (y/N)";
  struct Case {
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      {"Home.txt", "Home.txt"},
      {"sprdsh.txt", "sprdsh.txt"},
      {"2026-house.txt", "2026...txt"},
      {"dir/" + std::string(40, 'x') + ".txt", "dir/...txt"},
  };
  for (const Case& c : cases) {
    const std::string question = ReplaceQuestion(c.file);
    EXPECT_EQ(question, c.shown + words);
    EXPECT_LE(question.size(), static_cast<std::size_t>(kScreenCols));
  }
}

}  // namespace
}  // namespace fundlark
