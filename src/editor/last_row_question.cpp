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
}  // namespace

// The name takes what the row leaves beside the fixed words.
std::string ReplaceQuestion(const std::string& file) {
  const std::size_t room = static_cast<std::size_t>(kScreenCols) - kChangedQuestion.size();
  return ShortenedInMiddle(file, room) + std::string(kChangedQuestion);
}

// The row is written keeping its colours, as every prompt there is.
bool AskOnLastRow(Toolkit& tk, std::string_view question_text) {
  VideoMemory& video = tk.video();
  const int row = video.cursor_row;
  const int col = video.cursor_col;
  const std::vector<std::uint16_t> saved = SavedRect(tk, kPromptRow, 1, kPromptRow, kScreenCols);
  const PcKey key = AskOnPromptRow(tk, question_text, kScreenCols);
  RestoreRect(tk, kPromptRow, 1, kPromptRow, kScreenCols, saved);
  video.SetCursor(row, col);
  return key.ascii == 'y' || key.ascii == 'Y';
}

}  // namespace fundlark
