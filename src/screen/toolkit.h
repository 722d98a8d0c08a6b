// The text-screen toolkit's state: the platform it draws on. Screen rows and columns given
// to the toolkit are 1-based.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace fundlark {

// The attribute argument that means: keep the attribute on screen, write the character only.
constexpr std::uint8_t kKeepAttr = 0xFF;

struct Toolkit {
  explicit Toolkit(Platform platform_in) : platform(platform_in) {}
  Platform platform;

  Screen& screen() { return platform.screen; }
  Console& console() { return platform.console; }
  Files& files() { return platform.files; }
};

}  // namespace fundlark
