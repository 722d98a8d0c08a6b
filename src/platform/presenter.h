// Shows the cell buffer on a terminal: the alternate screen, the 80x25 cells at the top-left
// in code page 437 glyphs and PC colours, only the cells that look different from the last
// frame, the BIOS cursor with its insert or overwrite shape, and a notice while the
// terminal is too small. Rows and columns here are 0-based, as in the buffer.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_writer.h"
#include "platform/key_decoder.h"
#include "platform/video_memory.h"

namespace fundlark {

// A stretch of cells on one row that differ from what the terminal shows.
struct CellRun {
  int row;
  int col;
  int length;
  bool operator==(const CellRun&) const = default;
};

// The runs of cells in now that differ from shown, row by row, left to right.
std::vector<CellRun> ChangedRuns(const ScreenCells& shown, const ScreenCells& now);

// How the BIOS cursor is shown: hidden (start line bit 5), the tall insert shape (four or
// more scan lines, as the field editor sets for insert mode) or the overwrite underline.
enum class CursorLook { kHidden, kInsert, kOverwrite };
CursorLook CursorLookOf(const VideoMemory& video);

// The notice shown while the terminal is smaller than the screen, fitted into cols.
std::string SizeNotice(int cols, int rows);

// Where the presenter draws: the terminal's output stream (its input is read elsewhere), its
// type name (empty or unknown: the xterm description is used) and whether NO_COLOR asks
// for none.
struct PresenterSetup {
  std::FILE* out = nullptr;
  std::FILE* in = nullptr;
  std::string term;
  bool no_color = false;
};

class Presenter {
 public:
  // Takes the terminal: alternate screen, colours; the first frame clears it. Throws
  // std::runtime_error when no terminal description at all can be loaded.
  explicit Presenter(const PresenterSetup& setup);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  bool Monochrome() const;
  int Colours() const;                // colours the terminal offers (0 in monochrome)
  const std::string& TermName() const;  // the terminal description in use
  bool LargeEnough() const;           // at least 80x25

  // Hands the terminal the cells that changed since the last frame and places the cursor;
  // writes nothing when nothing changed.
  void Present(const VideoMemory& video);
  // Takes the terminal's new size (after a resize signal); the next frame is drawn whole.
  void Resize();
  // Takes the terminal again after the program was stopped and continued: the shell may
  // have left the alternate screen and changed modes; the next frame is drawn whole.
  void Resume();
  void Bell();
  // Gives the terminal back: cursor shown and its style reset, alternate screen left.
  // Safe to call more than once; Present does nothing afterwards.
  void End();

  // The bytes that put the terminal back as End does, for a crash handler to write.
  const std::string& ResetBytes() const;
  // The key sequences the terminal description names.
  std::vector<KeySequence> KeySequences() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fundlark
