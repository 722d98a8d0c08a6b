// Keys by name and key scripts for tests: typed texts, function keys, scripts joined.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/pc_key.h"

namespace fundlark::test {

// Wraps a raw scan code, for keys that have no constant below; the cursor, editing, Alt and
// function keys take the same route through ExtendedKey, while keys that send a character go
// through AsciiKey. Both give a PcKey, so one script can mix them.
inline PcKey Key(std::uint8_t scan) { return ExtendedKey(scan); }
inline const PcKey kUp = ExtendedKey(kScanUp);
inline const PcKey kDown = ExtendedKey(kScanDown);
inline const PcKey kLeft = ExtendedKey(kScanLeft);
inline const PcKey kRight = ExtendedKey(kScanRight);
inline const PcKey kPgUp = ExtendedKey(kScanPgUp);
inline const PcKey kPgDn = ExtendedKey(kScanPgDn);
inline const PcKey kHome = ExtendedKey(kScanHome);
inline const PcKey kEnd = ExtendedKey(kScanEnd);
inline const PcKey kIns = ExtendedKey(kScanIns);
inline const PcKey kDel = ExtendedKey(kScanDel);
inline const PcKey kShiftTab = ExtendedKey(kScanShiftTab);
inline const PcKey kCtrlLeft = ExtendedKey(kScanCtrlLeft);
inline const PcKey kCtrlRight = ExtendedKey(kScanCtrlRight);
inline const PcKey kAltC = ExtendedKey(kScanAltC);
inline const PcKey kAltR = ExtendedKey(kScanAltR);
inline const PcKey kAltEquals = ExtendedKey(kScanAltEquals);
inline const PcKey kCtrlF6 = ExtendedKey(kScanCtrlF6);
inline const PcKey kF1 = ExtendedKey(kScanF1);
inline const PcKey kF2 = ExtendedKey(kScanF2);
inline const PcKey kF3 = ExtendedKey(kScanF3);
inline const PcKey kF4 = ExtendedKey(kScanF4);
inline const PcKey kF5 = ExtendedKey(kScanF5);
inline const PcKey kF7 = ExtendedKey(kScanF7);
inline const PcKey kF8 = ExtendedKey(kScanF8);
inline const PcKey kF9 = ExtendedKey(kScanF9);
inline const PcKey kF10 = ExtendedKey(kScanF10);
inline const PcKey kTab = AsciiKey(kAsciiTab);
inline const PcKey kEnter = AsciiKey(kAsciiEnter);
inline const PcKey kEsc = AsciiKey(kAsciiEsc);
inline const PcKey kBackspace = AsciiKey(kAsciiBackspace);
// A control letter's code is the letter's place in the alphabet: A is 1, and R, the 18th, is 0x12.
inline const PcKey kCtrlA = AsciiKey(0x01);
inline const PcKey kCtrlC = AsciiKey(kAsciiCtrlC);
inline const PcKey kCtrlR = AsciiKey(0x12);
inline const PcKey kCtrlS = AsciiKey(kAsciiCtrlS);
inline const PcKey kCtrlY = AsciiKey(kAsciiCtrlY);
inline const PcKey kCtrlZ = AsciiKey(kAsciiCtrlZ);
inline const PcKey kSlash = AsciiKey('/');

// Each byte of the text as an ordinary key ("\r" is Enter, "\x1b" Esc, "\b" Backspace).
inline std::vector<PcKey> Typed(std::string_view text) {
  std::vector<PcKey> keys;
  // Where plain char is signed, the byte 0x9C would be -100; the cast makes it 156. Bytes are not
  // translated, so "\n" stays a line feed and does not become Enter.
  for (char c : text) keys.push_back(AsciiKey(static_cast<std::uint8_t>(c)));
  return keys;
}

// The scripts one after the other.
inline std::vector<PcKey> Keys(std::initializer_list<std::vector<PcKey>> parts) {
  std::vector<PcKey> keys;
  // Order is kept and an empty part adds nothing: Keys({Typed("12"), {kEnter}, {kUp}}) gives four
  // keys, '1', '2', Enter, Up. The elements of an initializer_list are const, so the keys are
  // copied.
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

}  // namespace fundlark::test
