// The editor's state, kept between editor calls, with the worksheet and toolkit it works
// on. Screen rows and columns are 1-based; worksheet cells are (column, row).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/undo_history.h"
#include "editor/window_attributes.h"
#include "editor/window_layout.h"
#include "platform/known_files.h"
#include "screen/toolkit.h"
#include "statements/journal.h"
#include "worksheet/worksheet.h"

namespace fundlark {

// The inside of the editor's window the run opens: 78 columns by 22 rows, framed on the screen
// above the prompt row.
constexpr std::int16_t kWindowWidth = 78;
constexpr std::int16_t kWindowHeight = 22;

// The current cell and the part of the worksheet the window shows, in worksheet rows and
// columns; and where on the screen the highlight was last painted.
struct EditorView {
  std::int16_t CurCol = 1, CurRow = 5;
  std::int16_t TopRow = 1, LeftCol = 1;  // the first row and column shown
  std::int16_t RightCol = 8;             // the first column not shown whole
  std::int16_t HiRow = 0, HiCol = 0;     // screen row and column of the highlight
};

// Shown only until the next command key: a status word a command leaves in place of READY
// ("SAVED"), and what puts back the screen a notice covered when that key arrives.
struct HeldMessages {
  std::string held_status;
  std::function<void()> until_key;
};

// The sheet's import journal: read at the first import of the session, held here with the
// lines each import adds, and written beside the sheet whenever the sheet is written.
struct SessionJournal {
  bool loaded = false;
  bool read_failed = false;  // the last read was refused (the crash copy does not try again)
  std::string file;  // the journal file it was read from or last written to
  std::vector<JournalLine> lines;
  std::vector<JournalLine> saved_lines;  // what that file holds, as read or written
  // Counts the changes to lines, so that the file text built for them is built once per change
  // and not before every key (the crash copy keeps it ready).
  std::uint64_t version = 0;
  mutable std::uint64_t text_version = ~std::uint64_t{0};
  mutable std::string text;
};

struct EditorSession {
  EditorSession(Worksheet& sheet_in, Toolkit& tk_in, std::string command_tail_in = "")
      : sheet(sheet_in), tk(tk_in), command_tail(std::move(command_tail_in)) {}

  Worksheet& sheet;
  Toolkit& tk;
  std::string command_tail;  // the worksheet name as given; its leading number is the sheet's year

  // Where the window and its parts lie, fixed when the window opens.
  WindowLayout layout = LayoutWindow(1, 1, kWindowWidth, kWindowHeight);
  std::vector<ScreenCell> WinSave;
  bool window_open = false;

  // Attributes chosen from the display type at every call.
  std::uint8_t BarAttr = kColourBarAttr, WinAttr = kColourWinAttr, CellHiAttr = kHighlightAttr;

  // The current cell and the part of the worksheet the window shows.
  EditorView view;
  // The last month column the year-to-date sums take in, set as the editor is entered.
  std::int16_t MonthCol = 14;

  // The user's work as last loaded or saved, to tell whether it changed since.
  std::string saved_content;
  // The changes of this session that undo and redo step through; saving keeps them.
  UndoHistory undo;

  // The worksheet file being edited: loaded, or last saved to; F10 writes it, and the work is
  // unsaved while it differs from it. As spelt on disk; empty for a new worksheet never saved.
  std::string sheet_file;
  // That file as the top border names it, in the screen's code page.
  std::string file_title = "new worksheet";
  // The files loaded or written, to tell when another program changed one since.
  KnownFiles known_files;

  // The import journal, and a statement to import as soon as the editor takes keys (the
  // command line's --import).
  SessionJournal journal;
  std::string pending_import;

  // What is shown only until the next command key.
  HeldMessages messages;
  // How many columns the status field on the top edge takes now: more than its five while a
  // longer word shows.
  int status_width = kStatusWidth;
};

}  // namespace fundlark
