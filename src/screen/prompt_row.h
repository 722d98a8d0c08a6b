// The prompt row: the screen's last row, below the editor's window, where the slash prompt
// stands while the editor takes keys, the questions are asked and the save name is typed.
// Columns are 1-based.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc_key.h"
#include "screen/toolkit.h"

namespace fundlark {

constexpr int kPromptRow = 25;
inline constexpr std::string_view kSlashPrompt = "Press the slash key (/) to quit ";
// The most characters a typed answer takes: the PC console's line input held 254 and Enter.
constexpr std::size_t kMaxLineLength = 254;

// Writes text from the row's first column, in attr or keeping the colours there, and puts
// the cursor after it. The row never scrolls: text past its end lands on its last cell.
void WritePromptRow(Screen& screen, std::string_view text, std::uint8_t attr = kKeepAttr);
// Shows the question with blanks after it through column `through`, the cursor right after
// the question, and waits for one whole key.
PcKey AskOnPromptRow(Toolkit& tk, std::string_view question, int through,
                     std::uint8_t attr = kKeepAttr);
// Shows the prompt and reads the answer typed after it, up to Enter.
std::string ReadOnPromptRow(Toolkit& tk, std::string_view prompt,
                            std::size_t max_length = kMaxLineLength);

}  // namespace fundlark
