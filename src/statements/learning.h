// Categories learned from the rows imported before: each word of a description votes for
// the categories it was filed under, and a suggestion is made only when one category is
// clearly ahead of all the others.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fundlark {

// The words that say who was paid: runs of letters, three or more, folded to lower case;
// store and card numbers, dates and amounts hold no letters and do not count. Each word once.
std::vector<std::string> DescriptionWords(std::string_view description);

class CategoryLearner {
 public:
  // Counts one row filed under the category.
  void Learn(std::string_view description, const std::string& category);
  // The category clearly ahead for the description, or nothing.
  std::optional<std::string> Suggest(std::string_view description) const;

 private:
  // word -> category -> rows holding the word filed under it
  std::unordered_map<std::string, std::map<std::string, int>> counts_;
};

}  // namespace fundlark
