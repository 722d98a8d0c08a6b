// Key stuffing into the type-ahead queue.
#include "screen/dos_services.h"

#include <string>

#include "screen_fixture.h"

namespace fundlark::test {
namespace {

using namespace std::string_literals;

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
