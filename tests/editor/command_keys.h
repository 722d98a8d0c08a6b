// Key scripts for the editor's command tests: typed texts, function keys, and moves from
// the cell the window opens on (A5, top row 1).
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "editor_fixture.h"

namespace fundlark::test {

inline const PcKey kF1 = ExtendedKey(kScanF1);
inline const PcKey kF2 = ExtendedKey(kScanF2);
inline const PcKey kF7 = ExtendedKey(kScanF7);
inline const PcKey kF8 = ExtendedKey(kScanF8);
inline const PcKey kF9 = ExtendedKey(kScanF9);
inline const PcKey kF10 = ExtendedKey(kScanF10);
inline const PcKey kCtrlF6 = ExtendedKey(kScanCtrlF6);
inline const PcKey kAltEquals = ExtendedKey(kScanAltEquals);
inline const PcKey kBackspace = AsciiKey(kAsciiBackspace);
inline const PcKey kCtrlA = AsciiKey(0x01);
inline const PcKey kCtrlY = AsciiKey(kAsciiCtrlY);
inline const PcKey kCtrlZ = AsciiKey(kAsciiCtrlZ);

// Each byte of the text as an ordinary key.
inline std::vector<PcKey> Typed(std::string_view text) {
  std::vector<PcKey> keys;
  for (char c : text) keys.push_back(AsciiKey(static_cast<std::uint8_t>(c)));
  return keys;
}

// The scripts one after the other.
inline std::vector<PcKey> Keys(std::initializer_list<std::vector<PcKey>> parts) {
  std::vector<PcKey> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Arrow keys from A5, where the window opens, to the cell (col, row).
inline std::vector<PcKey> MoveTo(int col, int row) {
  std::vector<PcKey> keys;
  for (int c = 1; c < col; ++c) keys.push_back(kRight);
  for (int r = 5; r < row; ++r) keys.push_back(kDown);
  for (int r = 5; r > row; --r) keys.push_back(kUp);
  return keys;
}

// The status word between the marks of the standard window's top edge.
inline std::string StatusText(const EditorFixture& f) { return f.RowText(1, 74, 78); }
// The address line inside the standard window.
inline std::string AddrLine(const EditorFixture& f) { return f.RowText(2, 2, 79); }

}  // namespace fundlark::test
