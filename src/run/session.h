// One run of the program: the worksheet, the toolkit and the editor state it works on, and
// the run loop's own variables, over the platform objects the program's entry owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_session.h"
#include "editor/sheet_editor.h"
#include "editor/unsaved_changes.h"
#include "platform/charset.h"
#include "platform/platform.h"
#include "screen/toolkit.h"
#include "worksheet/worksheet.h"

namespace fundlark {

constexpr int EditorRow = 1;   // the editor window's top-left corner is row 1, column 1

struct Session {
  // The command tail is the worksheet name as typed after the program's name.
  Session(Platform platform_in, std::string command_tail_in)
      : tk(platform_in), ed(sheet, tk, std::move(command_tail_in)) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Worksheet sheet;
  Toolkit tk;
  EditorSession ed;

  std::string SheetName;  // the worksheet loaded, without ".txt"; empty for a new sheet
  EditorAction EditAction = EditorAction::kOpen;
  std::string SaveName;
  std::string start_notice;  // said on the prompt row until the first key ("Home.txt not found: ...")
  bool started = false;  // start-up has loaded the worksheet: from here on it holds work
  // Where a rescue file goes when the worksheet's own directory cannot take it.
  std::vector<std::string> rescue_dirs;
  // The locale's character set: the printable copies and the lines on standard error are
  // written in it.
  Charset charset = Charset::kAscii;

  Screen& screen() { return tk.screen(); }
  Console& console() { return tk.console(); }
  Files& files() { return tk.files(); }
};

// Whether the worksheet holds work not in the file it was last loaded from or saved to: its
// content is compared, so changes undone back to that state count as none.
inline bool HasUnsavedWork(const Session& s) { return s.started && HasUnsavedChanges(s.ed); }

}  // namespace fundlark
