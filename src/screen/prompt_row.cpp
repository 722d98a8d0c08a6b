// The prompt row's writing, questions and typed answers.
#include "screen/prompt_row.h"

#include <algorithm>

#include "screen/line_editor.h"

namespace fundlark {

void WritePromptRow(VideoMemory& video, std::string_view text, int attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int col = std::min(static_cast<int>(i), kScreenCols - 1);
    ScreenCell& cell = *video.CellAt(kPromptRow - 1, col);
    cell.ch = static_cast<std::uint8_t>(text[i]);
    if (attr != kKeepAttr) cell.attr = static_cast<std::uint8_t>(attr);
  }
  video.SetCursor(kPromptRow - 1, std::min(static_cast<int>(text.size()), kScreenCols - 1));
}

PcKey AskOnPromptRow(Toolkit& tk, std::string_view question, int through, int attr) {
  std::string shown(question);
  if (static_cast<int>(shown.size()) < through) shown.resize(static_cast<std::size_t>(through), ' ');
  WritePromptRow(tk.video(), shown, attr);
  tk.video().SetCursor(kPromptRow - 1, static_cast<int>(question.size()));
  return tk.console().WaitKey();
}

std::string ReadOnPromptRow(Toolkit& tk, std::string_view prompt, std::size_t max_length) {
  WritePromptRow(tk.video(), prompt);
  const int col = tk.video().cursor_col + 1;
  LineSettings settings;
  settings.row = kPromptRow;
  settings.col = col;
  settings.width = kScreenCols - col + 1;
  settings.answer = true;
  settings.max_length = max_length;
  return LineEditor(tk.video(), settings).Edit(tk.console()).text;
}

}  // namespace fundlark
