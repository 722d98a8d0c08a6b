// The text-screen toolkit's state: the platform it draws on, plus the field editor's state
// kept between edits. Screen rows and columns given to the toolkit are 1-based.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace fundlark {

// The attribute argument that means: keep the attribute on screen, write the character only.
constexpr std::uint8_t kKeepAttr = 0xFF;

// The field editor's state between calls (see field_editor.h). Columns are 0-based.
struct FieldState {
  std::uint8_t edit_attr = 0;
  std::uint8_t upper_case = 0;
  int row = 0;             // 0-based screen row of the field
  int first_col = 0;       // 0-based screen column of the field's first cell
  int last_col = 0;
  std::uint8_t InsertMode = 0;  // 1 insert, 0 overwrite
  int width = 0;           // 0: no field set up yet
  int saved_col = 0;
  CursorStyle saved_style = CursorStyle::kNormal;  // the cursor's style at the last fresh start
};

struct Toolkit {
  explicit Toolkit(Platform platform_in) : platform(platform_in) {}
  Platform platform;
  FieldState field;

  Screen& screen() { return platform.screen; }
  Console& console() { return platform.console; }
  Files& files() { return platform.files; }
};

}  // namespace fundlark
