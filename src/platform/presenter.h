// Shows the screen on a terminal: the alternate screen, the 80x25 cells at the top-left
// in code page 437 glyphs and PC colours, only the cells that look different from the last
// frame (with the screen's scrolls handed to the frame writer), the cursor in its insert or
// overwrite style, and a notice while the terminal is too small. Rows and columns here are
// 0-based, as on the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/frame_writer.h"
#include "platform/keyboard_modes.h"
#include "platform/terminfo_probe.h"
#include "platform/screen.h"

namespace fundlark {

// The notice shown while the terminal is smaller than the screen, fitted into cols.
std::string SizeNotice(int cols, int rows);

// The bottom row's text as plain ASCII (other glyphs as blanks), trailing blanks cut: the
// line that stays on a terminal without an alternate screen once the program has ended.
std::string LastLineText(const Screen& screen);

// Where the presenter draws: the terminal's output (its input is read elsewhere), whether
// NO_COLOR asks for no colours, and whether a multiplexer in between keeps no alternate
// screen whatever the description says (GNU screen by default).
struct PresenterSetup {
  int out_fd = -1;
  bool no_color = false;
  bool no_alternate_screen = false;
  Charset charset = Charset::kUtf8;  // what glyphs go out in
  bool in_gnu_screen = false;  // GNU screen, whatever TERM says: no repeats, erases uncoloured
};

class Presenter {
 public:
  // Takes the terminal described by terminal (which must outlive it): alternate screen,
  // keyboard modes, colours; the first frame clears it.
  Presenter(const TerminalDescription& terminal, const PresenterSetup& setup);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  bool Monochrome() const { return depth_ == ColourDepth::kMonochrome; }
  int Colours() const { return colours_; }  // colours the terminal offers (0 in monochrome)
  bool LargeEnough() const;                 // at least 80x25

  // Hands the terminal the cells that changed since the last frame and places the cursor;
  // writes nothing when nothing changed. The screen's scrolls go with the frame (and are
  // taken from it, shown or not).
  void Present(Screen& screen);
  // Takes the terminal's new size (after a resize signal); the next frame is drawn whole.
  void Resize();
  // Takes the terminal again after the program was stopped and continued: the shell may
  // have left the alternate screen and changed modes; the next frame is drawn whole.
  void Resume();
  void Bell();
  // Gives the terminal back: cursor shown and its style reset, keyboard modes restored,
  // alternate screen left. Without an alternate screen the screen is cleared and
  // last_line written on its top line, so the shell's prompt starts below it. Writes
  // nothing where nothing was taken. Safe to call more than once; Present does nothing
  // afterwards.
  void End(std::string_view last_line = {});

  // The bytes that put the terminal back as End does, for a crash handler to write; none
  // while nothing of the terminal is taken.
  const std::string& ResetBytes() const;

 private:
  // The terminal's size: the kernel's idea of it, else the environment's, else the
  // description's.
  void ReadSize();
  bool SizeLargeEnough() const { return rows_ >= kScreenRows && cols_ >= kScreenCols; }
  // The bytes that take the terminal: at the start (first) with the user's keyboard
  // settings saved, after a stop and continue without.
  std::string EnterBytes(bool first) const;
  // Writes them and notes whether the terminal is taken.
  void Take(bool first);
  // The bytes that give the terminal back around the frame writer's own (writer_bytes).
  std::string GiveBackBytes(const std::string& writer_bytes) const;

  const TerminalDescription& terminal_;
  int out_fd_ = -1;
  ColourDepth depth_ = ColourDepth::kMonochrome;
  int colours_ = 0;
  FrameWriter writer_;
  KeyboardModes keyboard_;
  bool cursor_styles_ = false;
  bool no_alternate_screen_ = false;
  std::string reset_bytes_;
  bool ended_ = false;
  // Whether the terminal took any of the bytes that take it: a presenter whose takeover an
  // ending signal cut off before the first byte draws nothing and gives nothing back.
  bool taken_ = false;
  int rows_ = kScreenRows;
  int cols_ = kScreenCols;
  bool notice_shown_ = false;
  std::optional<CursorStyle> style_;  // the cursor style last sent
  std::string out_;                 // one frame's bytes, kept to reuse its storage
};

}  // namespace fundlark
