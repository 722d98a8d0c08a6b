// Tests of budget.rules (reading, longest match, the catch-all, leaving out) and of the
// learned suggestions (which words count, when one category is clearly ahead).
#include <gtest/gtest.h>

#include "statements/learning.h"
#include "statements/rules.h"

namespace fundlark {
namespace {

TEST(RulesTest, LongestTextWinsCatchAllLastCaseIgnored) {
  // The catch-all stands first to show that file order does not decide. The bytes also mix CRLF
  // with LF, hold a blank line that must not be an error, and quote a text for its comma.
  const RulesRead read = ReadRules(
      "*,Misc\r\n"
      "shop,Shopping\r\n"
      "\"PET SHOP\",Pets\r\n"
      "\"Tram, line 4\",Transport\n"
      "\n"
      "bank fee,-\r\n");
  ASSERT_TRUE(read.ok) << read.error;
  // Happy Pet Shop contains both shop (4 characters) and PET SHOP (8), so the longer text gives
  // Pets. A category of "-" is returned as it stands.
  const std::pair<const char*, const char*> cases[] = {
      {"CORNER SHOP 0042", "Shopping"}, {"Happy Pet Shop", "Pets"},
      {"TRAM, LINE 4 Zone A", "Transport"}, {"Monthly BANK FEE", "-"},
      {"Something else", "Misc"},
  };
  for (const auto& [description, category] : cases) {
    const std::optional<Rule> rule = MatchRule(read.rules, description);
    ASSERT_TRUE(rule.has_value()) << description;
    EXPECT_EQ(rule->category, category) << description;
  }
  EXPECT_FALSE(MatchRule(ReadRules("shop,Shopping\n").rules, "Bakery").has_value());
}

TEST(RulesTest, RuleLineReadsBackAndBadLinesAreNamed) {
  // The text holds both quotes and a comma, so the line only reads back if RuleLineText quotes
  // what ReadRules unquotes.
  const Rule rule{"say \"hi\", cafe", "Eating out"};
  const RulesRead back = ReadRules("bakery,Food\r\n" + RuleLineText(rule));
  ASSERT_TRUE(back.ok) << back.error;
  ASSERT_EQ(back.rules.size(), 2u);
  EXPECT_EQ(back.rules[1].text, rule.text);
  EXPECT_EQ(back.rules[1].category, rule.category);

  // A third field is refused rather than ignored, and a text of blanks alone counts as no text.
  const std::pair<const char*, const char*> bad[] = {
      {"shop,Shopping\nbakery\n", "line 2 is not text,Category"},
      {"shop,Shopping,Extra\n", "line 1 is not text,Category"},
      {"shop,\n", "line 1 has no category"},
      {" ,Food\n", "line 1 has no text"},
  };
  for (const auto& [bytes, error] : bad) {
    const RulesRead read = ReadRules(bytes);
    EXPECT_FALSE(read.ok) << bytes;
    EXPECT_EQ(read.error, error);
  }
}

TEST(LearningTest, OnlyWordsOfThreeLettersOrMoreCount) {
  // Numbers, dates and masked digits drop out, a repeated word is kept once, and the words come in
  // lower case in order of first appearance.
  EXPECT_EQ(DescriptionWords("POS 4711 REWE Markt 0815 15.03.26 card ****1234 REWE"),
            (std::vector<std::string>{"pos", "rewe", "markt", "card"}));
  // Lowering works beyond ASCII: \xC3\x84 becomes \xC3\xA4. Ab has two letters and is dropped.
  EXPECT_EQ(DescriptionWords("B\xC3\x84" "CKEREI Kurz Ab"), (std::vector<std::string>{"b\xC3\xA4" "ckerei", "kurz"}));
  EXPECT_TRUE(DescriptionWords("12.50 03/04 AB-12").empty());
}

TEST(LearningTest, SuggestsOnlyWhenOneCategoryIsClearlyAhead) {
  CategoryLearner learner;
  learner.Learn("CARD GROCER 1042", "Groceries");
  learner.Learn("CARD GROCER 1077", "Groceries");
  learner.Learn("CARD FUEL STATION 9", "Car");
  learner.Learn("CARD BOOKS AND FUEL", "Hobbies");
  learner.Learn("PAYPAL SHOEHOUSE", "Clothes");
  learner.Learn("PAYPAL STREAMCO", "Fun");

  // Having the most lines is not enough: Groceries has two of the four CARD lines, yet CARD alone
  // suggests nothing. In the last PAYPAL case the shared word ties, and STREAMCO, learned only for
  // Fun, decides.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"CARD GROCER 2001 03/04", "Groceries"},  // a new store number
      {"grocer", "Groceries"},                   // letter case ignored
      {"FUEL", std::nullopt},                    // Car and Hobbies tie
      {"CARD", std::nullopt},                    // a word of every category
      {"PAYPAL", std::nullopt},                  // two categories, equally
      {"PAYPAL STREAMCO", "Fun"},
      {"UNKNOWN PAYEE", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [description, expected] : cases) {
    EXPECT_EQ(learner.Suggest(description), expected) << description;
  }
}

}  // namespace
}  // namespace fundlark
