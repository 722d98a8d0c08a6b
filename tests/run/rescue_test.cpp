// Where a rescue goes: the stems beside the worksheet and in the rescue directories, a
// name too long for a file name cut without splitting a character, and the first name
// that nothing has, in any letter case.
#include <gtest/gtest.h>

#include <limits.h>

#include <sstream>
#include <string>
#include <vector>

#include "run/program.h"
#include "run/rescue.h"
#include "run/run_fixture.h"
#include "worksheet/sheet_text.h"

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

// Names taken in any letter case are passed over; the work goes to the first free one.
TEST(RescueWorksheetTest, FirstFreeNameInAnyCase) {
  SessionFixture f;
  f.files.Put("budget.cat", "Rent\r\n");
  f.files.Put("sprdsh-RESCUE.txt", "older");
  f.files.Put("SprdSH-rescue2.txt", "older");
  f.console.AddKeys(Line("Food"));
  std::ostringstream err;
  RunSession(f.s, [] {}, err);  // the keys run out: the session ends early
  SCOPED_TRACE(err.str());
  EXPECT_EQ(f.files.Get("SprdSH-rescue3.txt"), WorksheetFileText(f.s.sheet));
  EXPECT_EQ(f.files.Get("sprdsh-RESCUE.txt"), "older");
  EXPECT_EQ(f.files.Get("SprdSH-rescue2.txt"), "older");
}

}  // namespace
}  // namespace fundlark::test
