// File existence through the file services.
#include "screen/dos_services.h"

#include <string>

#include "screen_fixture.h"

namespace fundlark::test {
namespace {

TEST_F(ScreenTest, FileExistsAsksTheFileServicesWithTheNameAsGiven) {
  files.Put("SprdSH.txt", "");
  files.Put("budget.CAT", "");
  struct Case {
    std::string name;
    std::int16_t result;
  } cases[] = {
      {"SprdSH.txt", -1}, {"missing.txt", 0}, {"budget.CAT", -1}, {"*.txt", -1},
  };
  for (const Case& c : cases) {
    files.asked.clear();
    EXPECT_EQ(FileExists(tk, c.name), c.result) << c.name;
    // Case and wildcards are the file service's to match: the name is passed unchanged.
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0], c.name);
  }
}

TEST_F(ScreenTest, FileExistsEmptyLongAndFailingNames) {
  EXPECT_EQ(FileExists(tk, ""), 0);
  EXPECT_TRUE(files.asked.empty());
  // A name longer than the old 78-byte limit is still searched for.
  const std::string long_name(120, 'n');
  files.Put(long_name, "");
  EXPECT_EQ(FileExists(tk, long_name), -1);
  files.throw_on_exists = true;
  EXPECT_EQ(FileExists(tk, long_name), 0);
}

}  // namespace
}  // namespace fundlark::test
