// The learned suggestion. A word's vote for a category is the square of the share of the
// word's rows filed under it: a word seen under one category gives it a whole vote, while a
// word seen under many ("card", "payment") gives each almost nothing, so that such words
// cannot outvote the payee's name. A category is suggested when its votes are at least twice all the other categories'
// together, and at least half a word's worth.
#include "statements/learning.h"

#include <algorithm>

#include "statements/statement_text.h"

namespace fundlark {
namespace {

constexpr std::size_t kMinWordLetters = 3;
constexpr double kLeadFactor = 2.0;
constexpr double kMinScore = 0.5;

bool IsLetter(unsigned char c) { return c >= 0x80 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

}  // namespace

std::vector<std::string> DescriptionWords(std::string_view description) {
  const std::string folded = FoldCase(description);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < folded.size()) {
    if (!IsLetter(static_cast<unsigned char>(folded[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t letters = 0;
    while (i < folded.size() && IsLetter(static_cast<unsigned char>(folded[i]))) {
      // A UTF-8 character is one letter however many bytes it takes.
      if ((static_cast<unsigned char>(folded[i]) & 0xC0) != 0x80) ++letters;
      ++i;
    }
    std::string word = folded.substr(start, i - start);
    if (letters >= kMinWordLetters && std::find(words.begin(), words.end(), word) == words.end()) {
      words.push_back(std::move(word));
    }
  }
  return words;
}

void CategoryLearner::Learn(std::string_view description, const std::string& category) {
  for (std::string& word : DescriptionWords(description)) ++counts_[std::move(word)][category];
}

std::optional<std::string> CategoryLearner::Suggest(std::string_view description) const {
  std::map<std::string, double> scores;
  for (const std::string& word : DescriptionWords(description)) {
    const auto found = counts_.find(word);
    if (found == counts_.end()) continue;
    int rows = 0;
    for (const auto& [category, n] : found->second) rows += n;
    for (const auto& [category, n] : found->second) {
      const double share = static_cast<double>(n) / rows;
      scores[category] += share * share;
    }
  }
  const std::string* best = nullptr;
  double best_score = 0, total = 0;
  for (const auto& [category, score] : scores) {
    total += score;
    if (score > best_score) best_score = score, best = &category;
  }
  if (best == nullptr || best_score < kMinScore || best_score < kLeadFactor * (total - best_score)) {
    return std::nullopt;
  }
  return *best;
}

}  // namespace fundlark
