// PC keyboard codes: a key is a pair of an ASCII byte and a scan code. ASCII 0 marks an
// extended key (cursor, function and Alt keys), known by its scan code alone.
#pragma once

#include <cstdint>

namespace fundlark {

struct PcKey {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool IsExtended() const { return ascii == 0; }
  bool operator==(const PcKey&) const = default;
};

inline PcKey AsciiKey(std::uint8_t ascii) { return PcKey{ascii, 0}; }
inline PcKey ExtendedKey(std::uint8_t scan) { return PcKey{0, scan}; }

// ASCII codes of the keys the program names.
constexpr std::uint8_t kAsciiCtrlC = 0x03;  // leaves, as "/" does
constexpr std::uint8_t kAsciiBackspace = 0x08;
constexpr std::uint8_t kAsciiTab = 0x09;
constexpr std::uint8_t kAsciiEnter = 0x0D;
constexpr std::uint8_t kAsciiCtrlS = 0x13;  // saves, as F10 does
constexpr std::uint8_t kAsciiCtrlY = 0x19;  // redo
constexpr std::uint8_t kAsciiCtrlZ = 0x1A;  // undo
constexpr std::uint8_t kAsciiEsc = 0x1B;
// The code page 437 byte of ½: what the eight-bit form of Alt-= ("=" with bit 7 set, as
// Latin-1 reads it) arrives as.
constexpr std::uint8_t kCharOneHalf = 0xAB;

// Scan codes of extended keys.
constexpr std::uint8_t kScanShiftTab = 0x0F;
constexpr std::uint8_t kScanAltR = 0x13;
constexpr std::uint8_t kScanAltC = 0x2E;
constexpr std::uint8_t kScanF1 = 0x3B;
constexpr std::uint8_t kScanF2 = 0x3C;
constexpr std::uint8_t kScanF3 = 0x3D;
constexpr std::uint8_t kScanF4 = 0x3E;
constexpr std::uint8_t kScanF5 = 0x3F;
constexpr std::uint8_t kScanF6 = 0x40;
constexpr std::uint8_t kScanF7 = 0x41;
constexpr std::uint8_t kScanF8 = 0x42;
constexpr std::uint8_t kScanF9 = 0x43;
constexpr std::uint8_t kScanF10 = 0x44;
constexpr std::uint8_t kScanHome = 0x47;
constexpr std::uint8_t kScanUp = 0x48;
constexpr std::uint8_t kScanPgUp = 0x49;
constexpr std::uint8_t kScanLeft = 0x4B;
constexpr std::uint8_t kScanRight = 0x4D;
constexpr std::uint8_t kScanEnd = 0x4F;
constexpr std::uint8_t kScanDown = 0x50;
constexpr std::uint8_t kScanPgDn = 0x51;
constexpr std::uint8_t kScanIns = 0x52;
constexpr std::uint8_t kScanDel = 0x53;
constexpr std::uint8_t kScanCtrlF6 = 0x63;
constexpr std::uint8_t kScanCtrlLeft = 0x73;
constexpr std::uint8_t kScanCtrlRight = 0x74;
constexpr std::uint8_t kScanAltEquals = 0x83;

}  // namespace fundlark
