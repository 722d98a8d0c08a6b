// The run loop. Screen rows and columns are 1-based.
#include "run/run_loop.h"

#include <string>

#include "editor/display.h"
#include "editor/sheet_editor.h"
#include "screen/prompt_row.h"

namespace fundlark {

namespace {
constexpr int kQuestionEndCol = 40;  // the question's blanks run through this column
}  // namespace

// The start-up's notice stands on the prompt row in the slash prompt's place until the
// editor reads its first key, which puts the prompt back, as every notice held until the next
// key is put back.
void ShowStartNotice(Session& s) {
  WritePromptRow(s.screen(), kSlashPrompt);
  ShowUntilNextKey(s.ed, s.start_notice);
}

// The editor returns with its window on screen and the cursor hidden; the question and
// its answer are shown below the window without touching the cursor's visibility.
void RunLoop(Session& s) {
  Screen& screen = s.screen();
  for (bool first = true;; first = false) {
    if (first && !s.start_notice.empty()) {
      ShowStartNotice(s);
    } else {
      WritePromptRow(screen, kSlashPrompt);
    }
    screen.SetCursor(EditorRow - 1, 0);
    SheetEditor(s.ed, kWindowWidth, kWindowHeight, s.EditAction);

    // One whole key: an extended key comes as one pair and is not n. The question's blanks
    // cover the slash prompt.
    const PcKey key = AskOnPromptRow(s.tk, kAgainQuestion, kQuestionEndCol);
    if (key.ascii == 'n' || key.ascii == 'N') return;
  }
}

}  // namespace fundlark
