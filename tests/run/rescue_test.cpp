// Where a rescue goes: the stems beside the worksheet and in the rescue directories, and a
// name too long for a file name cut without splitting a character. The file a whole run
// rescues to is tested with the run (program_test.cpp).
#include <gtest/gtest.h>

#include <limits.h>

#include <string>
#include <vector>

#include "run/rescue.h"
#include "run/run_fixture.h"

namespace fundlark::test {
namespace {

TEST(RescueStemsTest, BesideTheSheetThenInEachDirectory) {
  struct Case {
    std::string sheet;
    std::vector<std::string> stems;
  };
  const Case cases[] = {
      {"", {"SprdSH-rescue", "/home/u/SprdSH-rescue", "/tmp/SprdSH-rescue"}},
      {"Home", {"Home-rescue", "/home/u/Home-rescue", "/tmp/Home-rescue"}},
      {"sub/Home", {"sub/Home-rescue", "/home/u/Home-rescue", "/tmp/Home-rescue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    SessionFixture f;
    f.s.SheetName = c.sheet;
    f.s.rescue_dirs = {"/home/u", "/tmp/"};
    EXPECT_EQ(RescueStems(f.s), c.stems);
  }
}

// Every rescue name from the stem fits the limit, with the largest number; a two-byte
// character at the cut goes whole.
TEST(RescueStemsTest, LongNamesCutToFitWithoutSplittingACharacter) {
  const std::string room(NAME_MAX - std::string("-rescue9999.txt").size(), 'x');
  struct Case {
    const char* what;
    std::string sheet;
    std::string kept;
  };
  const Case cases[] = {
      {"fits as it is", room, room},
      {"one byte over", room + "y", room},
      {"a two-byte character across the cut", room.substr(1) + "\xC3\xA9" + "z",
       room.substr(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    f.s.SheetName = "dir/" + c.sheet;
    const std::vector<std::string> stems = RescueStems(f.s);
    ASSERT_FALSE(stems.empty());
    EXPECT_EQ(stems.front(), "dir/" + c.kept + "-rescue");
  }
}

}  // namespace
}  // namespace fundlark::test
