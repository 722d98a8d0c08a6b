// The prompt row's writing, questions and typed answers.
#include "screen/prompt_row.h"

#include <algorithm>

#include "screen/line_editor.h"
#include "screen/rect_ops.h"

namespace fundlark {

void WritePromptRow(Screen& screen, std::string_view text, std::uint8_t attr) {
  WriteText(screen, kPromptRow, 1, text, attr);
  // What runs past the row's end lands on its last cell, so its last character shows there.
  if (text.size() > static_cast<std::size_t>(kScreenCols))
    WriteText(screen, kPromptRow, kScreenCols, text.substr(text.size() - 1), attr);
  screen.SetCursor(kPromptRow - 1, std::min(static_cast<int>(text.size()), kScreenCols - 1));
}

PcKey AskOnPromptRow(Toolkit& tk, std::string_view question, int through, std::uint8_t attr) {
  std::string shown(question);
  if (static_cast<int>(shown.size()) < through) shown.resize(static_cast<std::size_t>(through), ' ');
  WritePromptRow(tk.screen(), shown, attr);
  tk.screen().SetCursor(kPromptRow - 1, static_cast<int>(question.size()));
  return tk.console().WaitKey();
}

std::string ReadOnPromptRow(Toolkit& tk, std::string_view prompt, std::size_t max_length) {
  WritePromptRow(tk.screen(), prompt);
  const int col = tk.screen().cursor_col + 1;
  LineSettings settings;
  settings.row = kPromptRow;
  settings.col = col;
  settings.width = kScreenCols - col + 1;
  settings.answer = true;
  settings.max_length = max_length;
  return LineEditor(tk.screen(), settings).Edit(tk.console()).text;
}

}  // namespace fundlark
