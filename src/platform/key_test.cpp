// The key test screen: one line per key with its name, ASCII byte, scan code and the bytes
// the terminal sent, plus hints for terminal settings that keep keys from arriving.
#include "platform/key_test.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/ascii_case.h"
#include "platform/key_decoder.h"
#include "platform/terminal_io.h"
#include "platform/screen.h"

namespace fundlark {

namespace {

constexpr std::uint8_t kTitleAttr = 0x70;
constexpr std::uint8_t kTextAttr = 0x07;
constexpr std::uint8_t kHintAttr = 0x0F;
constexpr int kFirstKeyRow = 3;
constexpr int kLastKeyRow = 19;
constexpr int kHintRow = 21;
constexpr int kKeyHintRow = 24;
constexpr std::size_t kShownBytes = 12;

// Writes text (code page 437 bytes) at a 0-based row, clearing the rest of the row.
void WriteRow(Screen& screen, int row, const std::string& text, std::uint8_t attr) {
  for (int col = 0; col < kScreenCols; ++col) {
    ScreenCell* cell = screen.CellAt(row, col);
    cell->ch = col < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[col]) : ' ';
    cell->attr = attr;
  }
}

// A byte as two lower-case hex digits.
std::string Hex(std::uint8_t byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02x", byte);
  return text;
}

// "key: Ctrl-F6  ascii 00  scan 63  bytes 1b 5b 31 37 3b 35 7e", in code page 437.
std::string KeyLine(const DecodedKey& unit) {
  std::string line = "key: ";
  if (unit.key) {
    const PcKey key = *unit.key;
    // Characters from the upper half are shown as themselves, a byte of the screen's code page.
    line += (!key.IsExtended() && key.ascii >= 0x80) ? std::string(1, static_cast<char>(key.ascii))
                                                     : PcKeyName(key);
    line += "  ascii " + Hex(key.ascii) + "  scan " + Hex(key.scan);
  } else {
    line += "none";
  }
  line += "  bytes";
  // As many bytes as leave room for the mark of more on the screen's width.
  constexpr std::string_view kMore = " ...";
  const std::size_t room = static_cast<std::size_t>(kScreenCols) - kMore.size();
  std::size_t shown = 0;
  while (shown < unit.bytes.size() && shown < kShownBytes && line.size() + 3 <= room) {
    line += " " + Hex(static_cast<std::uint8_t>(unit.bytes[shown++]));
  }
  if (shown < unit.bytes.size()) line += kMore;
  return line;
}

}  // namespace

std::optional<char> EightBitAltCharacter(std::string_view bytes) {
  std::uint32_t code = 0;
  if (bytes.size() == 1) {
    code = static_cast<std::uint8_t>(bytes[0]);  // a terminal in an eight-bit character set
  } else if (bytes.size() == 2 && (bytes[0] == '\xc2' || bytes[0] == '\xc3') &&
             (static_cast<std::uint8_t>(bytes[1]) & 0xC0) == 0x80) {
    code = ((static_cast<std::uint8_t>(bytes[0]) & 0x1F) << 6) | (static_cast<std::uint8_t>(bytes[1]) & 0x3F);
  }
  // The eighth bit on a printable ASCII character: A0h (Alt-Space) to FEh (Alt-~).
  if (code < 0xA0 || code > 0xFE) return std::nullopt;
  return static_cast<char>(code & 0x7F);
}

std::string KeyHint(const DecodedKey& unit) {
  if (auto ascii = EightBitAltCharacter(unit.bytes)) {
    const char shown = AsciiUpper(*ascii);
    return std::string("Was that Alt-") + shown +
           "? Have Alt send Esc: xterm \"Meta sends Escape\" (metaSendsEscape)";
  }
  if (!unit.key) return "No PC key for these bytes: the program ignores them.";
  const PcKey key = *unit.key;
  if (key == AsciiKey(kAsciiCtrlZ) || key == AsciiKey(kAsciiCtrlY)) {
    return "In the editor Ctrl-Z undoes the last change and Ctrl-Y redoes it.";
  }
  if (key == AsciiKey(kAsciiEsc)) {
    if (std::getenv("TMUX") != nullptr) {
      return "Esc slow under tmux? Add \"set -s escape-time 10\" to ~/.tmux.conf.";
    }
    if (std::getenv("STY") != nullptr) return "Esc slow under screen? Add \"maptimeout 10\" to ~/.screenrc.";
  }
  return {};
}

std::string TerminalInfoLine(const char* term, const std::string& description, int colours) {
  std::string rest;
  if (term == nullptr || description != term) rest += "  description " + description;
  rest += "  colours " + std::to_string(colours) + "  Esc wait " + std::to_string(kEscDelayMs) + " ms";
  std::string shown = term != nullptr ? term : "(unset)";
  const std::size_t room = static_cast<std::size_t>(kScreenCols) - rest.size() - std::string_view("TERM=").size();
  constexpr std::string_view kCut = "...";
  if (shown.size() > room) shown = shown.substr(0, room - kCut.size()) + std::string(kCut);
  return "TERM=" + shown + rest;
}

namespace {

// The fixed rows: title, what the terminal is, and the standing hints.
void DrawFrame(Screen& screen, const TerminalIo& io) {
  WriteRow(screen, 0, " Key test: press keys to see what the terminal sends.  Press / twice to end.",
           kTitleAttr);
  WriteRow(screen, 1, TerminalInfoLine(std::getenv("TERM"), io.terminal().Name(), io.presenter().Colours()),
           kTextAttr);
  WriteRow(screen, kHintRow, "Esc slow? under tmux: set -s escape-time 10; under screen: maptimeout 10",
           kHintAttr);
  WriteRow(screen, kHintRow + 1,
           "Alt-x gives an accented letter? xterm: \"Meta sends Escape\" (metaSendsEscape)",
           kHintAttr);
  WriteRow(screen, kHintRow + 2, "F1 or F10 taken by the terminal? Alt-1 .. Alt-0 give F1 .. F10, Alt-D Ctrl-F6",
           kHintAttr);
}

}  // namespace

int RunKeyTest() {
  Screen screen;
  screen.HideCursor();
  try {
    TerminalIo io;
    DrawFrame(screen, io);
    std::deque<std::string> lines;
    bool slash_before = false;
    for (;;) {
      DecodedKey unit = io.WaitUnit(screen);
      lines.push_back(KeyLine(unit));
      while (static_cast<int>(lines.size()) > kLastKeyRow - kFirstKeyRow + 1) lines.pop_front();
      for (int row = kFirstKeyRow; row <= kLastKeyRow; ++row) {
        const std::size_t index = static_cast<std::size_t>(row - kFirstKeyRow);
        WriteRow(screen, row, index < lines.size() ? lines[index] : std::string(), kTextAttr);
      }
      WriteRow(screen, kKeyHintRow, KeyHint(unit), kHintAttr);
      const bool slash = unit.key == AsciiKey('/');
      if (slash && slash_before) break;
      slash_before = slash;
    }
    io.Present(screen);
    return 0;
  } catch (const SessionEnded&) {
    return 1;  // the terminal went away or a signal ended the test; io gave it back
  }
}

}  // namespace fundlark
