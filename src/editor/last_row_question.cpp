// Yes-or-no questions on the prompt row.
#include "editor/last_row_question.h"

#include <string_view>
#include <vector>

#include "editor/display.h"
#include "screen/prompt_row.h"
#include "screen/rect_ops.h"

namespace fundlark {

namespace {
constexpr std::string_view kChangedQuestion =
    " was changed by another program since it was loaded. Replace it? (y/N)";
constexpr std::string_view kExistsQuestion = " exists. Replace it? (y/N)";

// The name takes what the row leaves beside the fixed words.
std::string NameAndQuestion(const std::string& file, std::string_view question) {
  const std::size_t room = static_cast<std::size_t>(kScreenCols) - question.size();
  return ShortenedInMiddle(file, room) + std::string(question);
}
}  // namespace

std::string ReplaceQuestion(const std::string& file) { return NameAndQuestion(file, kChangedQuestion); }

std::string ExistsQuestion(const std::string& file) { return NameAndQuestion(file, kExistsQuestion); }

// The row is written keeping its colours, as every prompt there is.
PcKey KeyOnLastRow(Toolkit& tk, std::string_view text) {
  Screen& screen = tk.screen();
  const int row = screen.cursor_row;
  const int col = screen.cursor_col;
  const std::vector<ScreenCell> saved = SavedRect(screen, kPromptRow, 1, kPromptRow, kScreenCols);
  const PcKey key = AskOnPromptRow(tk, text, kScreenCols);
  RestoreRect(screen, kPromptRow, 1, kPromptRow, kScreenCols, saved);
  screen.SetCursor(row, col);
  return key;
}

bool AskOnLastRow(Toolkit& tk, std::string_view question_text) {
  const PcKey key = KeyOnLastRow(tk, question_text);
  return key.ascii == 'y' || key.ascii == 'Y';
}

}  // namespace fundlark
