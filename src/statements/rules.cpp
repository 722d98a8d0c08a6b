// Reading and matching budget.rules.
#include "statements/rules.h"

#include <string>

#include "statements/field_lines.h"
#include "statements/statement_text.h"

namespace fundlark {

// Parses rules, picks the one that fits a description, and writes a rule back as a line. ReadRules
// stops at the first bad line and returns no rules at all. It folds each text because MatchRule
// folds only the description, so rules made elsewhere must be folded too.
RulesRead ReadRules(std::string_view bytes) {
  RulesRead read;
  for (const FieldLine& line : ReadFieldLines(bytes)) {
    const std::string where = "line " + std::to_string(line.line);
    if (line.fields.size() != 2) return RulesRead{false, where + " is not text,Category", {}};
    const std::string_view text = TrimStatementBlanks(line.fields[0]);
    const std::string_view category = TrimStatementBlanks(line.fields[1]);
    if (text.empty()) return RulesRead{false, where + " has no text", {}};
    if (category.empty()) return RulesRead{false, where + " has no category", {}};
    read.rules.push_back({FoldCase(text), std::string(category)});
  }
  read.ok = true;
  return read;
}

std::optional<Rule> MatchRule(const std::vector<Rule>& rules, std::string_view description) {
  const std::string folded = FoldCase(description);
  const Rule* best = nullptr;
  const Rule* catch_all = nullptr;
  for (const Rule& rule : rules) {
    // The catch-all is set aside wherever it stands, and the first one counts. With shop and shop
    // online, SHOP ONLINE 12 takes the second, being longer.
    if (rule.text == kCatchAllText) {
      if (catch_all == nullptr) catch_all = &rule;
    } else if (folded.find(rule.text) != std::string::npos &&
               (best == nullptr || rule.text.size() > best->text.size())) {
      best = &rule;  // the first of equally long texts stays
    }
  }
  if (best != nullptr) return *best;
  if (catch_all != nullptr) return *catch_all;
  return std::nullopt;
}

std::string RuleLineText(const Rule& rule) { return FieldLineText({rule.text, rule.category}); }

}  // namespace fundlark
