// File existence through the file services and key stuffing into the type-ahead queue.
#include "screen/dos_services.h"

#include <string>

#include "screen_fixture.h"

namespace fundlark::test {
namespace {

using namespace std::string_literals;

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

// The keys the console delivers next, as many as are queued.
std::vector<PcKey> Drain(Console& console) {
  std::vector<PcKey> keys;
  while (auto key = console.TypeAhead().Pop()) keys.push_back(*key);
  return keys;
}

TEST_F(ScreenTest, StuffKeysOrdinaryAndExtended) {
  struct Case {
    std::string keys;
    std::vector<PcKey> queued;
  } cases[] = {
      {"a", {AsciiKey('a')}},
      {"\0\x48"s, {ExtendedKey(kScanUp)}},
      {"x\0\x3b" "y"s, {AsciiKey('x'), ExtendedKey(kScanF1), AsciiKey('y')}},
      {"\xe9"s, {AsciiKey(0xE9)}},
      {"z\0"s, {AsciiKey('z')}},  // a lone 0 at the end names no key
      {""s, {}},
  };
  for (const Case& c : cases) {
    StuffKeys(tk, c.keys);
    EXPECT_EQ(Drain(console), c.queued);
  }
}

TEST_F(ScreenTest, StuffKeysGoesInFrontOfPendingKeys) {
  console.TypeAhead().PushBack(AsciiKey('p'));
  console.TypeAhead().PushBack(ExtendedKey(kScanDown));
  StuffKeys(tk, "\0\x4b" "q"s);
  StuffKeys(tk, "");
  const std::vector<PcKey> want = {ExtendedKey(kScanLeft), AsciiKey('q'), AsciiKey('p'),
                                   ExtendedKey(kScanDown)};
  EXPECT_EQ(Drain(console), want);

  // WaitKey reads the stuffed key before the terminal's.
  console.AddText("t");
  StuffKeys(tk, "s");
  EXPECT_EQ(console.WaitKey(), AsciiKey('s'));
  EXPECT_EQ(console.WaitKey(), AsciiKey('t'));
}

}  // namespace
}  // namespace fundlark::test
