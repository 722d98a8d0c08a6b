// Yes-or-no questions on the screen's last row, below the editor's window: the replace
// question before a save overwrites another program's change (exit save and F10 alike) or
// another file (exit save), and the run's own questions.
#pragma once

#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace fundlark {

// "Home.txt was changed by another program since it was loaded. Replace it? (y/N)", the
// name shortened in the middle so that the question fits one screen row.
std::string ReplaceQuestion(const std::string& file);
// "Home.txt exists. Replace it? (y/N)", the name shortened likewise: a save under a name that
// finds another file than the one being edited.
std::string ExistsQuestion(const std::string& file);
// Asks the question on the last screen row and waits for one whole key, then puts the row
// and the cursor back as they were; true for y or Y only.
bool AskOnLastRow(Toolkit& tk, std::string_view question);
// Shows the text on the last screen row, waits for one whole key and returns it, then puts
// the row and the cursor back as they were: for a question whose answer is not y/N, or a
// message to be read.
PcKey KeyOnLastRow(Toolkit& tk, std::string_view text);

}  // namespace fundlark
