// The text-screen toolkit's state: the platform it draws on and the values adapter
// detection fixes once per run.
// Screen rows and columns given to the toolkit are 1-based.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace fundlark {

// The attribute argument that means: keep the attribute on screen, write the character only.
constexpr std::uint8_t kKeepAttr = 0xFF;

// The display adapter codes DetectAdapter gives; kNone until it has run.
enum class AdapterCode : std::int16_t {
  kNone = 0,
  kMonochrome = 1,             // monochrome adapter
  kHercules = 2,               // Hercules monochrome graphics card
  kCga = 3,
  kEgaMono = 4,                // EGA with a monochrome display
  kEgaColour = 5,              // EGA with a colour display
  kVgaMono = 6,                // VGA with a monochrome display
  kVgaColour = 7,              // VGA with a colour display
  kMcgaMono = 8,               // MCGA with a monochrome display
  kMcgaColour = 9,             // MCGA with a colour display
  kEgaColourSwitches = 10,     // EGA in colour mode with switch bits 1 and 2 set
  kVgaMonoOnColour = 11,       // VGA with a monochrome display on the colour controller
};

struct Toolkit {
  explicit Toolkit(Platform platform_in) : platform(platform_in) {}
  Platform platform;
  std::uint16_t VideoSegment = 0;  // 0: not detected yet; B800h or B000h
  std::uint16_t RetracePort = 0;   // 3DAh on a CGA, else 0
  AdapterCode MonitorType = AdapterCode::kNone;  // cached detection result

  VideoMemory& video() { return platform.video; }
  Console& console() { return platform.console; }
  Files& files() { return platform.files; }
};

}  // namespace fundlark
