// The run loop. Screen rows and columns are 1-based.
#include "run/run_loop.h"

#include <string>

#include "editor/sheet_editor.h"
#include "platform/console_text.h"

namespace fundlark {

namespace {
constexpr int kQuestionEndCol = 40;  // the question's blanks run through this column
}  // namespace

// The editor returns with its window on screen and the cursor hidden; the question and
// its answer are shown below the window without touching the cursor's visibility.
void RunLoop(Session& s) {
  VideoMemory& video = s.video();
  for (;;) {
    ConsoleGoto(video, PromptRow, 1);
    ConsoleWrite(video, kSlashPrompt);
    ConsoleGoto(video, EditorRow, 1);
    SheetEditor(s.ed, s.WinWidth, s.WinHeight, s.EditAction);

    ConsoleGoto(video, PromptRow, 1);
    ConsoleWrite(video, std::string(kSlashPrompt.size(), ' '));
    ConsoleGoto(video, PromptRow, 1);
    std::string question(kAgainQuestion);
    question.resize(kQuestionEndCol, ' ');
    ConsoleWrite(video, question);
    ConsoleGoto(video, PromptRow, static_cast<int>(kAgainQuestion.size()) + 1);

    // One whole key: an extended key comes as one pair and is not n.
    const PcKey key = s.console().WaitKey();
    if (key.ascii == 'n' || key.ascii == 'N') return;
  }
}

}  // namespace fundlark
