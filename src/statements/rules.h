// budget.rules: lines of "text,Category" that put a statement row in a category when its
// description holds the text (letter case ignored). The longest matching text wins; "*"
// matches every row, after every other rule; the category "-" leaves the row out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fundlark {

inline constexpr std::string_view kRulesFileName = "budget.rules";
inline constexpr std::string_view kCatchAllText = "*";
inline constexpr std::string_view kLeaveOutCategory = "-";

struct Rule {
  std::string text;      // folded to lower case when read
  std::string category;  // a category label, or "-"
};

struct RulesRead {
  bool ok = false;
  std::string error;  // "line 3 has no category"
  std::vector<Rule> rules;
};

RulesRead ReadRules(std::string_view bytes);
// The rule for a description: the longest text it holds, else the catch-all, else none.
std::optional<Rule> MatchRule(const std::vector<Rule>& rules, std::string_view description);
// The line Ctrl-R appends for a new rule.
std::string RuleLineText(const Rule& rule);

}  // namespace fundlark
