// Terminal bytes to PC keys: the terminal's own sequences, built-in xterm, VT, rxvt, Linux
// console, tmux and screen forms, Alt as an Esc prefix, UTF-8 to code page 437.
#include "platform/key_decoder.h"

#include <array>
#include <cstdio>

#include "platform/ascii_case.h"
#include "platform/cp437.h"

namespace fundlark {

namespace {

constexpr std::uint8_t kDel = 0x7F;
// What a terminal that sets bit 7 for Alt sends for Alt-=.
constexpr std::uint8_t kEightBitAltEquals = '=' | 0x80;

// Modifier bits as xterm encodes them (parameter value minus one).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// The cursor-pad and function keys a sequence can name.
enum class Special { kNone, kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
                     kFunction, kShiftTab, kChar };

// A decoded sequence before modifiers become a PC scan code.
struct SequenceKey {
  Special special = Special::kNone;
  int number = 0;          // function key number 1-12
  std::uint8_t ch = 0;     // for kChar: the character the keypad sends
  int modifiers = 0;
};

// PC scan codes of a cursor-pad key alone, with Ctrl and with Alt, and the key's name.
struct PadCodes {
  Special special;
  std::uint8_t plain;
  std::uint8_t ctrl;
  std::uint8_t alt;
  const char* name;
};
constexpr std::array<PadCodes, 10> kPadCodes = {{
    {Special::kUp, kScanUp, 0x8D, 0x98, "Up"},
    {Special::kDown, kScanDown, 0x91, 0xA0, "Down"},
    {Special::kLeft, kScanLeft, kScanCtrlLeft, 0x9B, "Left"},
    {Special::kRight, kScanRight, kScanCtrlRight, 0x9D, "Right"},
    {Special::kHome, kScanHome, 0x77, 0x97, "Home"},
    {Special::kEnd, kScanEnd, 0x75, 0x9F, "End"},
    {Special::kPgUp, kScanPgUp, 0x84, 0x99, "PgUp"},
    {Special::kPgDn, kScanPgDn, 0x76, 0xA1, "PgDn"},
    {Special::kIns, kScanIns, 0x92, 0xA2, "Ins"},
    {Special::kDel, kScanDel, 0x93, 0xA3, "Del"},
}};

// PC scan codes of the function keys with each modifier: F1 to F10 count up from one
// code, F11 and F12 from another; Alt (or Meta) wins over Ctrl, Ctrl over Shift.
struct FunctionCodes {
  int modifiers;  // the bits that pick this row; 0 for the keys alone
  std::uint8_t f1;
  std::uint8_t f11;
  const char* prefix;
};
constexpr std::array<FunctionCodes, 4> kFunctionCodes = {{
    {kAlt | kMeta, 0x68, 0x8B, "Alt-"},
    {kCtrl, 0x5E, 0x89, "Ctrl-"},
    {kShift, 0x54, 0x87, "Shift-"},
    {0, kScanF1, 0x85, ""},
}};

// PC scan codes of the letters, a to z, as Alt gives them.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

constexpr std::uint8_t kScanAltMinus = 0x82;

// The PC key of a function key 1-12 with modifiers.
std::optional<PcKey> FunctionKey(int number, int modifiers) {
  if (number < 1 || number > 12) return std::nullopt;
  for (const FunctionCodes& row : kFunctionCodes) {
    if (row.modifiers != 0 && !(modifiers & row.modifiers)) continue;
    return ExtendedKey(number <= 10 ? row.f1 + (number - 1) : row.f11 + (number - 11));
  }
  return std::nullopt;
}

// The PC key an Alt combination with a typed character gives. The digits stand for the
// function keys and Alt-D for Ctrl-F6, for terminals that cannot send those or keep them
// for themselves; Alt with any other character has no meaning and gives nothing.
std::optional<PcKey> AltCharacterKey(std::uint8_t ch) {
  if (ch >= '1' && ch <= '9') return ExtendedKey(kScanF1 + (ch - '1'));
  if (ch == '0') return ExtendedKey(kScanF10);
  if (ch == 'd' || ch == 'D') return ExtendedKey(kScanCtrlF6);
  if (ch >= 'a' && ch <= 'z') return ExtendedKey(kLetterScan[ch - 'a']);
  if (ch >= 'A' && ch <= 'Z') return ExtendedKey(kLetterScan[ch - 'A']);
  if (ch == '=') return ExtendedKey(kScanAltEquals);
  if (ch == '-') return ExtendedKey(kScanAltMinus);
  return std::nullopt;
}

// The PC key of a decoded sequence. Shift changes nothing on the cursor pad, as on a PC.
std::optional<PcKey> SequencePcKey(const SequenceKey& seq) {
  switch (seq.special) {
    case Special::kNone:
      return std::nullopt;
    case Special::kShiftTab:
      return ExtendedKey(kScanShiftTab);
    case Special::kFunction:
      return FunctionKey(seq.number, seq.modifiers);
    case Special::kChar:
      if (seq.modifiers & (kAlt | kMeta)) return AltCharacterKey(seq.ch);
      return AsciiKey(seq.ch);
    default:
      break;
  }
  for (const PadCodes& pad : kPadCodes) {
    if (pad.special != seq.special) continue;
    if (seq.modifiers & (kAlt | kMeta)) return ExtendedKey(pad.alt);
    if (seq.modifiers & kCtrl) return ExtendedKey(pad.ctrl);
    return ExtendedKey(pad.plain);
  }
  return std::nullopt;
}

// The key a final letter names in CSI and SS3 sequences (xterm, VT100).
Special LetterSpecial(std::uint8_t final_byte, int* number) {
  switch (final_byte) {
    case 'A': return Special::kUp;
    case 'B': return Special::kDown;
    case 'C': return Special::kRight;
    case 'D': return Special::kLeft;
    case 'H': return Special::kHome;
    case 'F': return Special::kEnd;
    case 'P': case 'Q': case 'R': case 'S':
      *number = final_byte - 'P' + 1;
      return Special::kFunction;
    default: return Special::kNone;
  }
}

// The key a "CSI n ~" number names (VT220, xterm, rxvt, Linux console, tmux, screen).
Special TildeSpecial(int n, int* number) {
  switch (n) {
    case 1: case 7: return Special::kHome;
    case 2: return Special::kIns;
    case 3: return Special::kDel;
    case 4: case 8: return Special::kEnd;
    case 5: return Special::kPgUp;
    case 6: return Special::kPgDn;
    case 11: case 12: case 13: case 14: case 15:
      *number = n - 10;
      return Special::kFunction;
    case 17: case 18: case 19: case 20: case 21:
      *number = n - 11;
      return Special::kFunction;
    case 23: case 24:
      *number = n - 12;
      return Special::kFunction;
    default: return Special::kNone;
  }
}

// Splits "1;5" into numbers; an empty field is 0. Gives nothing for private markers.
std::optional<std::vector<int>> SplitParameters(std::string_view params) {
  std::vector<int> numbers{0};
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      if (numbers.back() < 10000) numbers.back() = numbers.back() * 10 + (c - '0');
    } else if (c == ';') {
      numbers.push_back(0);
    } else {
      return std::nullopt;  // '<', '=', '>', '?', ':' mark reports, not keys
    }
  }
  return numbers;
}

// Modifier bits from an xterm modifier parameter (1 = none, 5 = Ctrl, ...).
int ModifierBits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

// Decodes a complete CSI sequence from its parameter bytes and final byte.
SequenceKey DecodeCsi(std::string_view params, std::uint8_t final_byte) {
  SequenceKey seq;
  auto numbers = SplitParameters(params);
  if (!numbers) return seq;
  const std::vector<int>& p = *numbers;
  if (final_byte == 'Z') {
    seq.special = Special::kShiftTab;
    return seq;
  }
  if (final_byte >= 'a' && final_byte <= 'd' && params.empty()) {
    // rxvt: Shift with an arrow
    seq.special = LetterSpecial(static_cast<std::uint8_t>(AsciiUpper(static_cast<char>(final_byte))), &seq.number);
    seq.modifiers = kShift;
    return seq;
  }
  if (final_byte == '~' || final_byte == '^' || final_byte == '$' || final_byte == '@') {
    seq.special = TildeSpecial(p[0], &seq.number);
    if (p.size() >= 2) seq.modifiers = ModifierBits(p[1]);
    if (final_byte == '^') seq.modifiers |= kCtrl;          // rxvt: Ctrl
    if (final_byte == '$') seq.modifiers |= kShift;         // rxvt: Shift
    if (final_byte == '@') seq.modifiers |= kCtrl | kShift;  // rxvt: Ctrl-Shift
    return seq;
  }
  seq.special = LetterSpecial(final_byte, &seq.number);
  if (seq.special != Special::kNone) {
    // "CSI 1;5C" carries the modifier second; older terminals send "CSI 5C".
    seq.modifiers = ModifierBits(p.size() >= 2 ? p[1] : p[0]);
  }
  return seq;
}

// Decodes a complete SS3 sequence: cursor and F1-F4 keys, rxvt's Ctrl-arrows and the
// keypad in application mode.
SequenceKey DecodeSs3(std::string_view params, std::uint8_t final_byte) {
  SequenceKey seq;
  auto numbers = SplitParameters(params);
  if (!numbers) return seq;
  const std::vector<int>& p = *numbers;
  seq.special = LetterSpecial(final_byte, &seq.number);
  if (seq.special != Special::kNone) {
    seq.modifiers = ModifierBits(p.size() >= 2 ? p[1] : p[0]);
    return seq;
  }
  if (final_byte >= 'a' && final_byte <= 'd') {
    seq.special = LetterSpecial(static_cast<std::uint8_t>(AsciiUpper(static_cast<char>(final_byte))), &seq.number);
    seq.modifiers = kCtrl;
    return seq;
  }
  static constexpr std::string_view kKeypad = "*+,-./0123456789";  // SS3 j .. y
  if (final_byte >= 'j' && final_byte <= 'y') {
    seq.special = Special::kChar;
    seq.ch = static_cast<std::uint8_t>(kKeypad[final_byte - 'j']);
  } else if (final_byte == 'M') {
    seq.special = Special::kChar;
    seq.ch = kAsciiEnter;
  } else if (final_byte == 'X') {
    seq.special = Special::kChar;
    seq.ch = '=';
  }
  return seq;
}

// A byte that ends a CSI sequence; '$' ends rxvt's Shift forms.
bool IsFinalByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }
// Digits, ';' and the private markers that come before a sequence's final byte.
bool IsParameterByte(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
// Bytes between the parameters and the final byte, which no key sequence uses.
bool IsIntermediateByte(std::uint8_t b) { return b >= 0x20 && b <= 0x2F && b != '$'; }

}  // namespace

// How far the bytes at the front of the buffer go: not yet a whole unit, or a unit of
// the given length meaning the key (or no key).
struct KeyDecoder::Parse {
  bool complete = false;
  std::size_t length = 0;
  std::optional<PcKey> key;

  static Parse Incomplete() { return Parse{}; }
  static Parse Unit(std::size_t length, std::optional<PcKey> key) {
    return Parse{true, length, key};
  }
};

namespace {

// Parses a CSI or SS3 body starting at index start (just past "ESC [" or "ESC O").
// Gives the decoded sequence and its total length, or nothing while incomplete; a byte
// that cannot belong to a sequence ends it early as an unknown one.
struct BodyParse {
  bool complete = false;
  std::size_t length = 0;
  SequenceKey key;
};

BodyParse ParseBody(std::string_view bytes, std::size_t start, bool csi) {
  BodyParse out;
  const std::size_t n = bytes.size();
  std::size_t i = start;
  if (csi && i < n && bytes[i] == '[') {
    // Linux console F1-F5: "ESC [ [ A" .. "ESC [ [ E"
    if (i + 1 >= n) return out;
    const std::uint8_t f = static_cast<std::uint8_t>(bytes[i + 1]);
    out.complete = true;
    out.length = i + 2;
    if (f >= 'A' && f <= 'E') {
      out.key.special = Special::kFunction;
      out.key.number = f - 'A' + 1;
    } else if (f < 0x20 || f >= 0x7F) {
      out.length = i + 1;  // the stray byte starts the next key
    }
    return out;
  }
  while (i < n && IsParameterByte(static_cast<std::uint8_t>(bytes[i]))) ++i;
  const std::size_t params_end = i;
  while (i < n && IsIntermediateByte(static_cast<std::uint8_t>(bytes[i]))) ++i;
  if (i >= n) {
    if (n >= kMaxSequenceBytes) {  // runaway garbage: drop it whole
      out.complete = true;
      out.length = n;
    }
    return out;
  }
  const std::uint8_t f = static_cast<std::uint8_t>(bytes[i]);
  out.complete = true;
  if (!IsFinalByte(f)) {
    out.length = i;  // a control or non-ASCII byte cuts the sequence short
    return out;
  }
  out.length = i + 1;
  if (i != params_end) return out;  // intermediates: no key sends them
  const std::string_view params = bytes.substr(start, params_end - start);
  out.key = csi ? DecodeCsi(params, f) : DecodeSs3(params, f);
  return out;
}

// Parses one UTF-8 character at the front; characters code page 437 has become that
// byte as a typed key, others (and malformed bytes) mean nothing.
struct Utf8Parse {
  bool complete = false;
  std::size_t length = 0;
  std::optional<PcKey> key;
};

Utf8Parse ParseUtf8(std::string_view bytes) {
  Utf8Parse out;
  const std::uint8_t lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t need = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
    code = lead & 0x07;
  } else {
    out.complete = true;  // a stray continuation or invalid lead byte
    out.length = 1;
    // Alone, the eight-bit form of Alt-= ("=" with bit 7 set) reads as Latin-1 reads it.
    if (lead == kEightBitAltEquals) out.key = AsciiKey(kCharOneHalf);
    return out;
  }
  for (std::size_t i = 1; i < need; ++i) {
    if (i >= bytes.size()) return out;
    const std::uint8_t b = static_cast<std::uint8_t>(bytes[i]);
    if ((b & 0xC0) != 0x80) {
      out.complete = true;
      out.length = i;
      return out;
    }
    code = (code << 6) | (b & 0x3F);
  }
  out.complete = true;
  out.length = need;
  const bool overlong = (need == 3 && code < 0x800) || (need == 4 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
  if (auto byte = TypedCp437(code); byte && *byte >= 0x20) out.key = AsciiKey(*byte);
  return out;
}

}  // namespace

const std::vector<KeyCapability>& TerminfoKeyCapabilities() {
  static const std::vector<KeyCapability> kCapabilities = {
      {"kcuu1", ExtendedKey(kScanUp)},       {"kcud1", ExtendedKey(kScanDown)},
      {"kcub1", ExtendedKey(kScanLeft)},     {"kcuf1", ExtendedKey(kScanRight)},
      {"kpp", ExtendedKey(kScanPgUp)},       {"knp", ExtendedKey(kScanPgDn)},
      {"khome", ExtendedKey(kScanHome)},     {"kend", ExtendedKey(kScanEnd)},
      {"kich1", ExtendedKey(kScanIns)},      {"kdch1", ExtendedKey(kScanDel)},
      {"kf1", ExtendedKey(kScanF1)},         {"kf2", ExtendedKey(kScanF2)},
      {"kf3", ExtendedKey(kScanF3)},         {"kf4", ExtendedKey(kScanF4)},
      {"kf5", ExtendedKey(kScanF5)},         {"kf6", ExtendedKey(kScanF6)},
      {"kf7", ExtendedKey(kScanF7)},         {"kf8", ExtendedKey(kScanF8)},
      {"kf9", ExtendedKey(kScanF9)},         {"kf10", ExtendedKey(kScanF10)},
      {"kf30", ExtendedKey(kScanCtrlF6)},    {"kcbt", ExtendedKey(kScanShiftTab)},
      {"kLFT5", ExtendedKey(kScanCtrlLeft)}, {"kRIT5", ExtendedKey(kScanCtrlRight)},
  };
  return kCapabilities;
}

std::vector<KeySequence> KeySequencesOf(const TerminalDescription& terminal) {
  std::vector<KeySequence> sequences;
  for (const KeyCapability& cap : TerminfoKeyCapabilities()) {
    std::string bytes = terminal.String(cap.name);
    if (!bytes.empty()) sequences.push_back(KeySequence{bytes, cap.key});
  }
  return sequences;
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> terminal_keys, std::uint8_t erase, Charset charset)
    : erase_(erase), charset_(charset) {
  // Only escape sequences are taken: a terminal description's single bytes (a kbs of ^H,
  // say) are already decoded by the fixed rules.
  for (KeySequence& seq : terminal_keys) {
    if (seq.bytes.size() >= 2 && seq.bytes[0] == static_cast<char>(kAsciiEsc) &&
        seq.bytes.size() <= kMaxSequenceBytes) {
      terminal_keys_.push_back(std::move(seq));
    }
  }
}

void KeyDecoder::Feed(std::string_view bytes, std::int64_t now_ms) {
  if (bytes.empty()) return;
  buffer_.append(bytes);
  last_feed_ms_ = now_ms;
}

std::optional<std::int64_t> KeyDecoder::Deadline() const {
  if (buffer_.empty()) return std::nullopt;
  return last_feed_ms_ + kEscDelayMs;
}

std::optional<DecodedKey> KeyDecoder::Next(std::int64_t now_ms) {
  if (buffer_.empty()) return std::nullopt;
  Parse parse = ParseAt(buffer_);
  if (!parse.complete) {
    if (now_ms < last_feed_ms_ + kEscDelayMs) return std::nullopt;
    parse = ParseAfterTimeout(buffer_);
  }
  DecodedKey out{parse.key, buffer_.substr(0, parse.length)};
  buffer_.erase(0, parse.length);
  return out;
}

const KeySequence* KeyDecoder::LongestTerminalMatch(std::string_view bytes,
                                                    bool* prefix_of_longer) const {
  const KeySequence* best = nullptr;
  for (const KeySequence& seq : terminal_keys_) {
    if (bytes.size() >= seq.bytes.size()) {
      if (bytes.substr(0, seq.bytes.size()) == seq.bytes &&
          (!best || seq.bytes.size() > best->bytes.size())) {
        best = &seq;
      }
    } else if (std::string_view(seq.bytes).substr(0, bytes.size()) == bytes) {
      *prefix_of_longer = true;
    }
  }
  return best;
}

KeyDecoder::Parse KeyDecoder::ParseEscape(std::string_view bytes) const {
  if (bytes.size() == 1) return Parse::Incomplete();
  Parse parse;
  const std::uint8_t c = static_cast<std::uint8_t>(bytes[1]);
  if (c == '[' || c == 'O') {
    BodyParse body = ParseBody(bytes, 2, c == '[');
    if (body.complete) parse = Parse::Unit(body.length, SequencePcKey(body.key));
  } else if (c == kAsciiEsc) {
    // Esc before a keypad character's sequence is Alt with it where that means a key. Before
    // any other sequence it is the Esc key, typed just before: no Alt form of a cursor or
    // function key means anything here, and tmux and GNU screen hold a lone Esc back and
    // send it together with the key typed next. Before anything else it is Esc.
    if (bytes.size() == 2) return Parse::Incomplete();
    const std::uint8_t d = static_cast<std::uint8_t>(bytes[2]);
    if (d == '[' || d == 'O') {
      BodyParse body = ParseBody(bytes.substr(1), 2, d == '[');
      if (body.complete) {
        SequenceKey alt = body.key;
        alt.modifiers |= kAlt;
        const std::optional<PcKey> alt_key =
            body.key.special == Special::kChar ? SequencePcKey(alt) : std::nullopt;
        parse = alt_key ? Parse::Unit(body.length + 1, alt_key) : Parse::Unit(1, AsciiKey(kAsciiEsc));
      }
    } else {
      parse = Parse::Unit(1, AsciiKey(kAsciiEsc));
    }
  } else if (c >= 0x80 && SingleByteCharset(charset_)) {
    parse = Parse::Unit(2, std::nullopt);  // Alt with a non-ASCII character: no key
  } else if (c >= 0x80) {
    Utf8Parse ch = ParseUtf8(bytes.substr(1));  // Alt with a non-ASCII character: no key
    if (ch.complete) parse = Parse::Unit(ch.length + 1, std::nullopt);
  } else {
    parse = Parse::Unit(2, AltCharacterKey(c));
  }
  return parse;
}

KeyDecoder::Parse KeyDecoder::ParseAt(std::string_view bytes) const {
  const std::uint8_t b = static_cast<std::uint8_t>(bytes[0]);
  if (b == kAsciiEsc) {
    // The terminal's own description first: the longest of its sequences that is there,
    // unless the bytes so far could still become a longer one.
    bool prefix_of_longer = false;
    const KeySequence* best = LongestTerminalMatch(bytes, &prefix_of_longer);
    if (best && !prefix_of_longer) return Parse::Unit(best->bytes.size(), best->key);
    Parse parse = ParseEscape(bytes);
    if (prefix_of_longer && (!parse.complete || parse.length >= bytes.size())) {
      return Parse::Incomplete();
    }
    if (best && (!parse.complete || parse.length < best->bytes.size())) {
      return Parse::Unit(best->bytes.size(), best->key);
    }
    return parse;
  }
  if (b >= 0x80 && SingleByteCharset(charset_)) {
    // A character of the eight-bit set, one byte each.
    const std::optional<std::uint8_t> byte = TypedCharsetByte(b, charset_);
    return Parse::Unit(1, byte && *byte >= 0x20 ? std::optional<PcKey>(AsciiKey(*byte)) : std::nullopt);
  }
  if (b >= 0x80) {
    Utf8Parse ch = ParseUtf8(bytes);
    if (!ch.complete) return Parse::Incomplete();
    return Parse::Unit(ch.length, ch.key);
  }
  if (b == '\r' || b == '\n') return Parse::Unit(1, AsciiKey(kAsciiEnter));
  if (b == 0x08 || b == kDel || (b == erase_ && b != 0)) {
    return Parse::Unit(1, AsciiKey(kAsciiBackspace));
  }
  if (b == 0) return Parse::Unit(1, std::nullopt);  // Ctrl-Space: no PC key here
  return Parse::Unit(1, AsciiKey(b));
}

KeyDecoder::Parse KeyDecoder::ParseAfterTimeout(std::string_view bytes) const {
  const std::uint8_t b = static_cast<std::uint8_t>(bytes[0]);
  if (b == kAsciiEsc) {
    bool prefix_of_longer = false;
    if (const KeySequence* best = LongestTerminalMatch(bytes, &prefix_of_longer)) {
      return Parse::Unit(best->bytes.size(), best->key);
    }
    // Held only because a terminal sequence might have followed: take what it is.
    if (Parse parse = ParseEscape(bytes); parse.complete) return parse;
    // A lone Esc, or an Esc whose follower is itself still waiting: the Esc key.
    if (bytes.size() == 1 || bytes[1] == static_cast<char>(kAsciiEsc)) {
      return Parse::Unit(1, AsciiKey(kAsciiEsc));
    }
    // "ESC O" or "ESC [" with nothing after: Alt with that character.
    if (bytes.size() == 2) return Parse::Unit(2, AltCharacterKey(static_cast<std::uint8_t>(bytes[1])));
  }
  // A sequence or character cut short: drop it whole, never as typed text.
  return Parse::Unit(bytes.size(), std::nullopt);
}

std::string PcKeyName(PcKey key) {
  if (!key.IsExtended()) {
    const std::uint8_t a = key.ascii;
    switch (a) {
      case kAsciiBackspace: return "Backspace";
      case kAsciiTab: return "Tab";
      case kAsciiEnter: return "Enter";
      case kAsciiEsc: return "Esc";
      case ' ': return "Space";
      default: break;
    }
    if (a < 0x1B) return std::string("Ctrl-") + static_cast<char>('A' + a - 1);
    if (a < 0x20) return std::string("Ctrl-") + static_cast<char>('\\' + a - 0x1C);
    return Utf8Encode(Cp437ToUnicode(a));
  }
  const std::uint8_t s = key.scan;
  for (int letter = 0; letter < 26; ++letter) {
    if (kLetterScan[letter] == s) return std::string("Alt-") + static_cast<char>('A' + letter);
  }
  for (const FunctionCodes& row : kFunctionCodes) {
    if (s >= row.f1 && s < row.f1 + 10) return row.prefix + ("F" + std::to_string(s - row.f1 + 1));
    if (s >= row.f11 && s < row.f11 + 2) return row.prefix + ("F" + std::to_string(s - row.f11 + 11));
  }
  for (const PadCodes& pad : kPadCodes) {
    if (pad.plain == s) return pad.name;
    if (pad.ctrl == s) return std::string("Ctrl-") + pad.name;
    if (pad.alt == s) return std::string("Alt-") + pad.name;
  }
  switch (s) {
    case kScanShiftTab: return "Shift-Tab";
    case kScanAltEquals: return "Alt-=";
    case kScanAltMinus: return "Alt--";
    default: break;
  }
  char text[16];
  std::snprintf(text, sizeof text, "Scan %02Xh", s);
  return text;
}

}  // namespace fundlark
