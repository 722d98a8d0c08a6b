// The attribute bytes the editor paints with: its window, bars and current-cell highlight on
// colour and plain displays, and the edit field while and after editing.
#pragma once

#include <cstdint>

namespace fundlark {

constexpr std::uint8_t kColourBarAttr = 48;   // black on cyan
constexpr std::uint8_t kColourWinAttr = 31;   // bright white on blue
constexpr std::uint8_t kPlainBarAttr = 112;   // black on light grey
constexpr std::uint8_t kPlainWinAttr = 7;     // light grey on black
constexpr std::uint8_t kHighlightAttr = 112;  // the current cell on colour displays
constexpr std::uint8_t kPlainHighlightAttr = 0x78;  // reverse and bold, apart from the bars' 70h
constexpr std::uint8_t kFieldEditAttr = 112;  // the edit field's cells while editing
constexpr std::uint8_t kFieldDoneAttr = 31;   // and after it

}  // namespace fundlark
