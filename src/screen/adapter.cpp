// Display adapter detection from the substitute BIOS answers, and the single-access
// primitives through which every screen routine reaches the cell buffer.
#include "screen/adapter.h"

#include "screen/video_access.h"

namespace fundlark {
namespace {

constexpr std::uint8_t kMonoController = 0xB4;  // controller byte of the CRT at 3B4h
constexpr std::uint16_t kColourSegment = 0xB800;
constexpr std::uint16_t kMonoSegment = 0xB000;
constexpr std::uint16_t kCgaStatusPort = 0x3DA;
constexpr std::uint8_t kCombinationAnswered = 0x1A;
constexpr std::uint8_t kNoEga = 0x10;
constexpr std::uint8_t kMcgaMonoDisplay = 0x0B;

// The adapter code from the controller byte and the query answers, before caching.
AdapterCode ClassifyAdapter(Toolkit& tk) {
  VideoMemory& video = tk.video();
  const AdapterAnswers& answers = video.adapter;
  tk.VideoSegment = kColourSegment;
  const bool mono_controller = video.bios_data[0x63] == kMonoController;
  if (mono_controller) {
    tk.VideoSegment = kMonoSegment;
    // A Hercules card toggles bit 7 of its status port within the polling window.
    if (answers.status_bit7_toggles) return AdapterCode::kHercules;
  }
  if (answers.combination_al == kCombinationAnswered) {
    if (answers.combination_bl == 7) {
      return mono_controller ? AdapterCode::kVgaMono : AdapterCode::kVgaMonoOnColour;
    }
    if (answers.combination_bl == 8) {
      return mono_controller ? AdapterCode::kVgaMono : AdapterCode::kVgaColour;
    }
  }
  if (answers.ega_bl != kNoEga) {
    const bool colour_mode = answers.ega_bh == 0;
    if ((answers.ega_cl & 6) == 6) {
      if (colour_mode) return AdapterCode::kEgaColourSwitches;
      // Monochrome with both switch bits set falls through to the older adapters.
    } else {
      return colour_mode ? AdapterCode::kEgaColour : AdapterCode::kEgaMono;
    }
  }
  if (mono_controller) return AdapterCode::kMonochrome;
  // The second combination query counts any non-zero AL as an answer.
  if (answers.combination_al == 0) {
    tk.RetracePort = kCgaStatusPort;
    return AdapterCode::kCga;
  }
  tk.RetracePort = 0;
  return answers.combination_bl == kMcgaMonoDisplay ? AdapterCode::kMcgaMono
                                                     : AdapterCode::kMcgaColour;
}

// True when the port asks for a retrace wait before each access.
bool WantsWait(std::uint16_t port) { return (port & 0xFF) != 0; }

}  // namespace

// Classifies once, then answers from the cache.
AdapterCode DetectAdapter(Toolkit& tk) {
  if (tk.MonitorType != AdapterCode::kNone) return tk.MonitorType;
  tk.MonitorType = ClassifyAdapter(tk);
  return tk.MonitorType;
}

// Colour displays get colour attributes; the rest monochrome ones.
bool IsColourDisplay(AdapterCode code) {
  switch (code) {
    case AdapterCode::kCga:
    case AdapterCode::kEgaColour:
    case AdapterCode::kVgaColour:
    case AdapterCode::kMcgaColour:
    case AdapterCode::kEgaColourSwitches:
      return true;
    default:
      return false;
  }
}

// A terminal has no retrace interval, so there is nothing to wait for.
void RetraceWait(std::uint16_t) {}

// One byte of the cell buffer; offsets off the page read as 0.
std::uint8_t ReadCharSafe(Toolkit& tk, std::uint16_t port, std::size_t& source) {
  if (WantsWait(port)) RetraceWait(port);
  const std::uint8_t value = source < kPageBytes ? tk.video().ReadByte(source) : 0;
  source += 1;
  return value;
}

// One cell word of the cell buffer.
std::uint16_t ReadCellSafe(Toolkit& tk, std::uint16_t port, std::size_t& source) {
  if (WantsWait(port)) RetraceWait(port);
  // Offsets that ran below zero wrapped to huge values; they read as nothing.
  const std::uint16_t value = source < kPageBytes ? tk.video().ReadWord(source) : 0;
  source += 2;
  return value;
}

// Stores one byte; offsets off the page are dropped.
void WriteCharSafe(Toolkit& tk, std::uint16_t port, std::size_t& dest, std::uint8_t value) {
  if (WantsWait(port)) RetraceWait(port);
  if (dest < kPageBytes) tk.video().WriteByte(dest, value);
  dest += 1;
}

// Stores one cell word; offsets off the page are dropped.
void WriteCellSafe(Toolkit& tk, std::uint16_t port, std::size_t& dest, std::uint16_t value) {
  if (WantsWait(port)) RetraceWait(port);
  if (dest < kPageBytes) tk.video().WriteWord(dest, value);
  dest += 2;
}

// Writes a frame or text cell, keeping the attribute on screen for 255.
void PutCell(Toolkit& tk, std::size_t& dest, std::uint8_t ch, std::uint8_t attr) {
  if (attr == kKeepAttr) {
    WriteCharSafe(tk, tk.RetracePort, dest, ch);
    dest += 1;
  } else {
    WriteCellSafe(tk, tk.RetracePort, dest, CellWord(ch, attr));
  }
}

// The row stride from the column count of the current mode.
std::uint8_t BytesPerRow(Toolkit& tk) {
  return static_cast<std::uint8_t>(2 * tk.video().Columns());
}

// The page offset of a 1-based cell, with the 8-bit row term.
std::size_t CellOffset(std::uint8_t stride, std::uint8_t row, std::uint8_t col) {
  const std::uint16_t row_term =
      static_cast<std::uint16_t>(static_cast<std::uint8_t>(row - 1) * stride);
  const std::uint16_t col_term = static_cast<std::uint16_t>(2 * (col - 1));
  return static_cast<std::uint16_t>(row_term + col_term);
}

// Detection on first use, so no caller has to run it first.
void EnsureDetected(Toolkit& tk) {
  if (tk.VideoSegment == 0) DetectAdapter(tk);
}

// Word-by-word copy in the chosen direction.
void CopyCellsSafe(Toolkit& tk, std::uint16_t port, std::size_t& source, std::size_t& dest, int n,
                   CopyDirection direction) {
  for (int i = 0; i < n; ++i) {
    std::size_t from = source;
    std::size_t to = dest;
    const std::uint16_t word = ReadCellSafe(tk, port, from);
    WriteCellSafe(tk, port, to, word);
    if (direction == CopyDirection::kForward) {
      source += 2;
      dest += 2;
    } else {
      source -= 2;
      dest -= 2;
    }
  }
}

// The same word stored n times.
void FillCellsSafe(Toolkit& tk, std::uint16_t port, std::size_t& dest, std::uint16_t word, int n) {
  for (int i = 0; i < n; ++i) WriteCellSafe(tk, port, dest, word);
}

}  // namespace fundlark
