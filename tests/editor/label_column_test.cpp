// Entries in the label column: always labels, kept as typed, whatever they begin with.
#include <gtest/gtest.h>

#include <string>

#include "command_keys.h"
#include "editor_fixture.h"

namespace fundlark::test {
namespace {

// Typed or edited in column A, a text that begins like an amount is a label, every key of
// it kept (no numeric filter); in a month column the same keys still make an amount.
TEST(LabelColumnTest, EntriesInColumnAAreLabels) {
  struct Case {
    int col;
    std::vector<PcKey> keys;
    std::string status;  // while the field is open, before its last key
    std::string after;
  };
  const Case cases[] = {
      {kLabelCol, Typed("401k"), "LABEL", "401k      "},
      {kLabelCol, Typed("2nd car"), "LABEL", "2nd car   "},
      {kLabelCol, Typed("-5"), "LABEL", "-5        "},
      {kLabelCol, Typed("12.50"), "LABEL", "12.50     "},
      {kLabelCol, Keys({{kF2}, Typed("7")}), "EDIT ", "7at 5     "},
      {kJan, Typed("401k"), "VALUE", "   401.00 "},
      {kJan, Typed("2nd car"), "VALUE", "     2.00 "},
      // A currency sign and a digit make an amount in a month column, a label in column A.
      {kJan, Typed("$45.00"), "LABEL", "    45.00 "},
      {kLabelCol, Typed("$45.00"), "LABEL", "$45.00    "},
      {kJan, Typed("$ rent"), "LABEL", "$ rent    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.after));
    EditorFixture typing;
    EXPECT_FALSE(typing.Run(Keys({MoveTo(c.col, 5), c.keys})));
    EXPECT_EQ(StatusText(typing), c.status);
    EditorFixture f;
    EXPECT_FALSE(f.Run(Keys({MoveTo(c.col, 5), c.keys, {kEnter}})));
    EXPECT_EQ(std::string(f.sheet.Cell(c.col, 5)), c.after);
    EXPECT_EQ(f.console.beeps(), 0);
  }
}

}  // namespace
}  // namespace fundlark::test
