// The key decoder: terminal byte sequences to PC keys, Esc timing, Alt, split reads,
// UTF-8 and unknown sequences.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/decoded_keys.h"

namespace fundlark {
namespace {

// Feeds all bytes at time 0 and collects every key decodable once the Esc delay is over.
std::vector<PcKey> DecodeAll(KeyDecoder& decoder, const std::string& bytes) {
  decoder.Feed(bytes, 0);
  std::vector<PcKey> keys;
  while (auto key = NextKey(decoder, kEscDelayMs)) keys.push_back(*key);
  return keys;
}

// Runs on a fresh decoder with default settings, so nothing held from an earlier case can leak in.
// Tests that need their own sequence table or erase character build the decoder themselves and
// call the overload above.
std::vector<PcKey> DecodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  return DecodeAll(decoder, bytes);
}

// One row of the table: the bytes as they arrive and the single key they must become. The terminal
// name only labels failure messages and is never given to the decoder, so all rows must hold
// together in one decoder setup.
struct SequenceCase {
  const char* terminal;
  std::string bytes;
  PcKey key;
};

// Each key the program uses, as xterm, tmux/screen, rxvt and the Linux console send it.
const std::vector<SequenceCase> kSequences = {
    // xterm, normal and application cursor modes
    {"xterm", "\x1b[A", ExtendedKey(kScanUp)},
    {"xterm", "\x1b[B", ExtendedKey(kScanDown)},
    {"xterm", "\x1b[C", ExtendedKey(kScanRight)},
    {"xterm", "\x1b[D", ExtendedKey(kScanLeft)},
    {"xterm", "\x1bOA", ExtendedKey(kScanUp)},
    {"xterm", "\x1bOB", ExtendedKey(kScanDown)},
    {"xterm", "\x1bOC", ExtendedKey(kScanRight)},
    {"xterm", "\x1bOD", ExtendedKey(kScanLeft)},
    {"xterm", "\x1b[H", ExtendedKey(kScanHome)},
    {"xterm", "\x1b[F", ExtendedKey(kScanEnd)},
    {"xterm", "\x1bOH", ExtendedKey(kScanHome)},
    {"xterm", "\x1bOF", ExtendedKey(kScanEnd)},
    {"xterm", "\x1b[2~", ExtendedKey(kScanIns)},
    {"xterm", "\x1b[3~", ExtendedKey(kScanDel)},
    {"xterm", "\x1b[5~", ExtendedKey(kScanPgUp)},
    {"xterm", "\x1b[6~", ExtendedKey(kScanPgDn)},
    {"xterm", "\x1bOP", ExtendedKey(kScanF1)},
    {"xterm", "\x1bOQ", ExtendedKey(kScanF2)},
    {"xterm", "\x1bOR", ExtendedKey(kScanF3)},
    {"xterm", "\x1bOS", ExtendedKey(kScanF4)},
    {"xterm", "\x1b[15~", ExtendedKey(kScanF5)},
    {"xterm", "\x1b[17~", ExtendedKey(kScanF6)},
    {"xterm", "\x1b[18~", ExtendedKey(kScanF7)},
    {"xterm", "\x1b[19~", ExtendedKey(kScanF8)},
    {"xterm", "\x1b[20~", ExtendedKey(kScanF9)},
    {"xterm", "\x1b[21~", ExtendedKey(kScanF10)},
    {"xterm", "\x1b[17;5~", ExtendedKey(kScanCtrlF6)},
    {"xterm", "\x1b[1;5C", ExtendedKey(kScanCtrlRight)},
    {"xterm", "\x1b[1;5D", ExtendedKey(kScanCtrlLeft)},
    {"xterm", "\x1b[1;2C", ExtendedKey(kScanRight)},  // Shift is nothing on the cursor pad
    {"xterm", "\x1b[1;3A", ExtendedKey(0x98)},          // Alt-Up
    {"xterm", "\x1b[1;5H", ExtendedKey(0x77)},          // Ctrl-Home
    {"xterm", "\x1b[5;5~", ExtendedKey(0x84)},          // Ctrl-PgUp
    {"xterm", "\x1b[1;2P", ExtendedKey(0x54)},          // Shift-F1
    {"xterm", "\x1b[15;3~", ExtendedKey(0x6C)},         // Alt-F5
    {"xterm", "\x1b[Z", ExtendedKey(kScanShiftTab)},
    {"old xterm", "\x1b[5C", ExtendedKey(kScanCtrlRight)},
    {"old xterm", "\x1b[5D", ExtendedKey(kScanCtrlLeft)},
    {"old xterm", "\x1bO5P", ExtendedKey(0x5E)},  // Ctrl-F1
    {"vt220", "\x1b[11~", ExtendedKey(kScanF1)},
    {"vt220", "\x1b[12~", ExtendedKey(kScanF2)},
    {"vt220", "\x1b[13~", ExtendedKey(kScanF3)},
    {"vt220", "\x1b[14~", ExtendedKey(kScanF4)},
    {"keypad", "\x1bOM", AsciiKey(kAsciiEnter)},
    {"keypad", "\x1bOq", AsciiKey('1')},
    {"keypad", "\x1bOk", AsciiKey('+')},
    // tmux and screen
    {"tmux", "\x1b[1~", ExtendedKey(kScanHome)},
    {"tmux", "\x1b[4~", ExtendedKey(kScanEnd)},
    {"tmux", "\x1b[17;5~", ExtendedKey(kScanCtrlF6)},
    {"tmux", "\x1b[1;5D", ExtendedKey(kScanCtrlLeft)},
    {"screen", "\x1bOD", ExtendedKey(kScanLeft)},
    // rxvt
    {"rxvt", "\x1b[7~", ExtendedKey(kScanHome)},
    {"rxvt", "\x1b[8~", ExtendedKey(kScanEnd)},
    {"rxvt", "\x1b[17^", ExtendedKey(kScanCtrlF6)},
    {"rxvt", "\x1bOd", ExtendedKey(kScanCtrlLeft)},
    {"rxvt", "\x1bOc", ExtendedKey(kScanCtrlRight)},
    {"rxvt", "\x1b[c", ExtendedKey(kScanRight)},  // Shift-Right
    {"rxvt", "\x1b[3$", ExtendedKey(kScanDel)},   // Shift-Del
    // Linux console
    {"linux", "\x1b[[A", ExtendedKey(kScanF1)},
    {"linux", "\x1b[[B", ExtendedKey(kScanF2)},
    {"linux", "\x1b[[C", ExtendedKey(kScanF3)},
    {"linux", "\x1b[[D", ExtendedKey(kScanF4)},
    {"linux", "\x1b[[E", ExtendedKey(kScanF5)},
    {"linux", "\x1b[1~", ExtendedKey(kScanHome)},
    {"linux", "\x1b[4~", ExtendedKey(kScanEnd)},
    // plain bytes
    {"any", "\r", AsciiKey(kAsciiEnter)},
    {"any", "\n", AsciiKey(kAsciiEnter)},
    {"any", "\t", AsciiKey(kAsciiTab)},
    {"any", "\x7f", AsciiKey(kAsciiBackspace)},
    {"any", "\x08", AsciiKey(kAsciiBackspace)},
    {"any", "\x03", AsciiKey(3)},     // Ctrl-C is a key, not a signal
    {"any", "\x1a", AsciiKey(26)},    // Ctrl-Z
    {"any", "\x11", AsciiKey(0x11)},  // Ctrl-Q
    {"any", "\x13", AsciiKey(0x13)},  // Ctrl-S
    {"any", "\x1c", AsciiKey(0x1C)},  // Ctrl-backslash
    {"any", "/", AsciiKey('/')},
    {"any", "~", AsciiKey('~')},
};

TEST(KeyDecoderTest, SequencesOfEachTerminalFamily) {
  for (const SequenceCase& c : kSequences) {
    std::vector<PcKey> keys = DecodeAll(c.bytes);
    // Exactly one key means that no byte of the sequence was left over to come out as typed text.
    // ASSERT is needed here because keys[0] below must exist.
    ASSERT_EQ(keys.size(), 1u) << c.terminal << " " << PcKeyName(c.key);
    EXPECT_EQ(keys[0], c.key) << c.terminal << " " << PcKeyName(c.key) << " got "
                              << PcKeyName(keys[0]);
  }
}

TEST(KeyDecoderTest, SequencesDecodeTheSameWhenSplitAtAnyByte) {
  for (const SequenceCase& c : kSequences) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      KeyDecoder decoder;
      decoder.Feed(c.bytes.substr(0, cut), 0);
      EXPECT_FALSE(NextKey(decoder, 1)) << c.terminal << " cut " << cut;
      decoder.Feed(c.bytes.substr(cut), 2);
      auto key = NextKey(decoder, 3);
      ASSERT_TRUE(key) << c.terminal << " cut " << cut;
      EXPECT_EQ(*key, c.key) << c.terminal << " cut " << cut;
    }
  }
}

TEST(KeyDecoderTest, BackToBackSequencesAndText) {
  // Nothing separates the keys, so the decoder must find each end from the bytes themselves: 'A'
  // ends the first sequence, 'P' the second and '~' the third, after which 'b' is plain text
  // again.
  std::vector<PcKey> keys = DecodeAll("a\x1b[A\x1bOP\x1b[17;5~b\r");
  std::vector<PcKey> expected = {AsciiKey('a'), ExtendedKey(kScanUp), ExtendedKey(kScanF1),
                                 ExtendedKey(kScanCtrlF6), AsciiKey('b'), AsciiKey(kAsciiEnter)};
  EXPECT_EQ(keys, expected);
}

TEST(KeyDecoderTest, LoneEscWaitsForTheDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 100);
  EXPECT_FALSE(NextKey(decoder, 100 + kEscDelayMs - 1));
  ASSERT_EQ(decoder.Deadline(), 100 + kEscDelayMs);
  EXPECT_EQ(NextKey(decoder, 100 + kEscDelayMs), AsciiKey(kAsciiEsc));
  EXPECT_FALSE(Holding(decoder));
  EXPECT_FALSE(decoder.Deadline());
}

TEST(KeyDecoderTest, EscThenKeyAfterTheDelayIsTwoKeys) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  EXPECT_EQ(NextKey(decoder, kEscDelayMs), AsciiKey(kAsciiEsc));
  decoder.Feed("x", kEscDelayMs + 10);
  EXPECT_EQ(NextKey(decoder, kEscDelayMs + 10), AsciiKey('x'));
}

// The first Esc may be an Alt prefix, as in "\x1b\x1b[A" for Alt-Up, so two of them remain open
// until the delay is over. They then come out as two keys and not as one Alt-Esc.
TEST(KeyDecoderTest, TwoEscsAreTwoEscKeys) {
  EXPECT_EQ(DecodeAll("\x1b\x1b"), (std::vector<PcKey>{AsciiKey(kAsciiEsc), AsciiKey(kAsciiEsc)}));
}

// An Esc and a key's sequence in one read (tmux and screen send a held Esc with the next
// key) are Esc and that key where the Alt form means nothing; a keypad character keeps the
// meaning Alt gives it.
TEST(KeyDecoderTest, EscBeforeASequence) {
  const struct {
    std::string bytes;
    std::vector<PcKey> keys;
  } cases[] = {
      {"\x1b\x1b[15~", {AsciiKey(kAsciiEsc), ExtendedKey(kScanF5)}},
      {"\x1b\x1bOP", {AsciiKey(kAsciiEsc), ExtendedKey(kScanF1)}},
      {"\x1b\x1b[A", {AsciiKey(kAsciiEsc), ExtendedKey(kScanUp)}},
      {"\x1b\x1b[[E", {AsciiKey(kAsciiEsc), ExtendedKey(kScanF5)}},  // Linux console F5
      {"\x1b\x1b[17;5~", {AsciiKey(kAsciiEsc), ExtendedKey(kScanCtrlF6)}},
      {"\x1b\x1b[Z", {AsciiKey(kAsciiEsc), ExtendedKey(kScanShiftTab)}},
      {"\x1b\x1b[99~", {AsciiKey(kAsciiEsc)}},  // a sequence naming no key
      {"\x1b\x1bOj", {AsciiKey(kAsciiEsc), AsciiKey('*')}},  // keypad *: Alt-* means nothing
      {"\x1b\x1bOX", {ExtendedKey(kScanAltEquals)}},         // keypad =
      {"\x1b\x1bOq", {ExtendedKey(kScanF1)}},                // keypad 1: Alt-1 is F1
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.keys) << c.bytes;
}

TEST(KeyDecoderTest, PendingSequenceWaitsFromItsLastByte) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1", 0);
  decoder.Feed(";5", 30);
  EXPECT_FALSE(NextKey(decoder, 30 + kEscDelayMs - 1));
  decoder.Feed("C", 30 + kEscDelayMs - 1);
  EXPECT_EQ(NextKey(decoder, 30 + kEscDelayMs - 1), ExtendedKey(kScanCtrlRight));
}

TEST(KeyDecoderTest, SequenceCutShortIsDroppedWhole) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;5", 0);
  auto unit = decoder.Next(kEscDelayMs);
  ASSERT_TRUE(unit);
  EXPECT_FALSE(unit->key);
  EXPECT_EQ(unit->bytes, "\x1b[1;5");
  decoder.Feed("C", kEscDelayMs + 5);  // the rest, too late: a plain C
  EXPECT_EQ(NextKey(decoder, kEscDelayMs + 5), AsciiKey('C'));
}

TEST(KeyDecoderTest, AltCombinations) {
  struct AltCase {
    std::string bytes;
    std::optional<PcKey> key;
  };
  const std::vector<AltCase> cases = {
      {"\x1b=", ExtendedKey(kScanAltEquals)},
      {"\x1b" "c", ExtendedKey(kScanAltC)},
      {"\x1b" "C", ExtendedKey(kScanAltC)},
      {"\x1br", ExtendedKey(kScanAltR)},
      {"\x1bq", ExtendedKey(0x10)},
      {"\x1bp", ExtendedKey(0x19)},
      {"\x1b" "a", ExtendedKey(0x1E)},
      {"\x1bl", ExtendedKey(0x26)},
      {"\x1bz", ExtendedKey(0x2C)},
      {"\x1bm", ExtendedKey(0x32)},
      {"\x1b" "1", ExtendedKey(kScanF1)},
      {"\x1b" "5", ExtendedKey(kScanF5)},
      {"\x1b" "9", ExtendedKey(kScanF9)},
      {"\x1b" "0", ExtendedKey(kScanF10)},
      {"\x1b" "d", ExtendedKey(kScanCtrlF6)},
      {"\x1bO", ExtendedKey(0x18)},  // Alt-O alone, settled by the delay
      {"\x1b/", std::nullopt},         // no meaning: ignored, not "/"
      {"\x1b\r", std::nullopt},
      {"\x1b\xc3\xa9", std::nullopt},  // Alt-é
  };
  for (const AltCase& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes, 0);
    auto unit = decoder.Next(kEscDelayMs);
    ASSERT_TRUE(unit) << c.bytes;
    EXPECT_EQ(unit->key, c.key) << c.bytes;
    EXPECT_EQ(unit->bytes, c.bytes);
    EXPECT_FALSE(Holding(decoder)) << c.bytes;
  }
}

TEST(KeyDecoderTest, AltKeysNeedNoDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1b=", 0);
  EXPECT_EQ(NextKey(decoder, 0), ExtendedKey(kScanAltEquals));
}

TEST(KeyDecoderTest, Utf8BecomesCodePage437) {
  EXPECT_EQ(DecodeAll("\xc3\xa9"), (std::vector<PcKey>{AsciiKey(0x82)}));  // é
  EXPECT_EQ(DecodeAll("\xc2\xa3"), (std::vector<PcKey>{AsciiKey(0x9C)}));  // £
  EXPECT_EQ(DecodeAll("\xe2\x96\x91"), (std::vector<PcKey>{AsciiKey(0xB0)}));  // ░
  EXPECT_EQ(DecodeAll("\xe2\x8c\x82"), (std::vector<PcKey>{AsciiKey(0x7F)}));  // ⌂ typed
  // The euro sign, which the code page lacks, arrives as its look-alike epsilon, so that an
  // amount can be typed with it.
  EXPECT_EQ(DecodeAll("\xe2\x82\xac"), (std::vector<PcKey>{AsciiKey(0xEE)}));
  // Other characters the code page lacks, and pictures of control codes, are no keys.
  EXPECT_TRUE(DecodeAll("\xf0\x9f\x98\x80").empty());  // emoji
  EXPECT_TRUE(DecodeAll("\xe2\x98\xba").empty());      // ☺ would be Ctrl-A
  // Malformed bytes are dropped without taking the next key with them.
  EXPECT_EQ(DecodeAll("\x80x"), (std::vector<PcKey>{AsciiKey('x')}));
  EXPECT_EQ(DecodeAll("\xc3x"), (std::vector<PcKey>{AsciiKey('x')}));
  // ½ in UTF-8, and alone the byte a terminal setting bit 7 for Alt sends for Alt-=.
  EXPECT_EQ(DecodeAll("\xc2\xbd"), (std::vector<PcKey>{AsciiKey(kCharOneHalf)}));
  EXPECT_EQ(DecodeAll("\xbdx"), (std::vector<PcKey>{AsciiKey(kCharOneHalf), AsciiKey('x')}));
}

TEST(KeyDecoderTest, Utf8SplitAcrossReads) {
  KeyDecoder decoder;
  decoder.Feed("\xe2\x96", 0);
  EXPECT_FALSE(NextKey(decoder, 1));
  decoder.Feed("\x91", 2);
  EXPECT_EQ(NextKey(decoder, 2), AsciiKey(0xB0));
}

TEST(KeyDecoderTest, UnknownSequencesAreSwallowedWhole) {
  const std::vector<std::string> unknown = {
      "\x1b[200~",          // bracketed paste start
      "\x1b[I",             // focus in
      "\x1b[<0;12;5M",      // mouse report
      "\x1b[99~",           // no such key
      "\x1b[?1;2c",         // device attributes answer
      "\x1b[1 q",           // intermediate byte
      "\x1bOz",
      "\x1b[[Z",
  };
  for (const std::string& bytes : unknown) {
    // The added 'k' checks the end from both sides: stopping early would let the tail out as extra
    // keys, and reading too far would swallow the 'k'. The message leaves out the leading Esc,
    // which a terminal would act on.
    EXPECT_EQ(DecodeAll(bytes + "k"), (std::vector<PcKey>{AsciiKey('k')})) << bytes.substr(1);
  }
}

TEST(KeyDecoderTest, RunawaySequenceIsDropped) {
  // Endless parameter bytes are not held until a final byte comes: dropped at once.
  KeyDecoder decoder;
  decoder.Feed("\x1b[" + std::string(kMaxSequenceBytes, '1'), 0);
  auto unit = decoder.Next(0);
  ASSERT_TRUE(unit);
  EXPECT_FALSE(unit->key);
  EXPECT_FALSE(Holding(decoder));
  decoder.Feed("x", 1);
  EXPECT_EQ(NextKey(decoder, 1), AsciiKey('x'));
}

TEST(KeyDecoderTest, ControlByteEndsABrokenSequence) {
  // A carriage return cannot be part of a sequence, so the unfinished "\x1b[1;" is dropped there
  // and Enter still gets through.
  EXPECT_EQ(DecodeAll("\x1b[1;\r"), (std::vector<PcKey>{AsciiKey(kAsciiEnter)}));
}

TEST(KeyDecoderTest, TerminalSequencesComeFirst) {
  // A terminal whose description names sequences no built-in table knows.
  KeyDecoder decoder({{"\x1b[Xa", ExtendedKey(kScanF7)},
                      {"\x1bOw", ExtendedKey(kScanCtrlF6)},
                      {"\x7f", ExtendedKey(kScanDel)}},  // single bytes are not taken
                     0x7F);
  // By the general rules 'X' would end the first sequence and leave 'a' as text, so the table has
  // to be tried first. The last byte shows the exception: 7Fh stays Backspace as the erase
  // character, despite its table entry.
  EXPECT_EQ(DecodeAll(decoder, "\x1b[Xa\x1bOw\x7f"),
            (std::vector<PcKey>{ExtendedKey(kScanF7), ExtendedKey(kScanCtrlF6),
                                AsciiKey(kAsciiBackspace)}));
}

TEST(KeyDecoderTest, TerminalSequenceLongerThanABuiltInOneWaits) {
  KeyDecoder decoder({{"\x1b[A!", ExtendedKey(kScanF9)}});
  decoder.Feed("\x1b[A", 0);
  EXPECT_FALSE(NextKey(decoder, 1));
  decoder.Feed("!", 2);
  EXPECT_EQ(NextKey(decoder, 2), ExtendedKey(kScanF9));
  decoder.Feed("\x1b[A", 10);
  EXPECT_EQ(NextKey(decoder, 10 + kEscDelayMs), ExtendedKey(kScanUp));
}

TEST(KeyDecoderTest, EraseCharacterIsBackspace) {
  // The table is empty, and the second argument alone turns 15h into Backspace. Other control
  // bytes, such as 11h in kSequences, keep their own code.
  KeyDecoder decoder({}, 0x15);  // a terminal set up with ^U as its erase character
  EXPECT_EQ(DecodeAll(decoder, "\x15"), (std::vector<PcKey>{AsciiKey(kAsciiBackspace)}));
}

TEST(KeyDecoderTest, TerminfoCapabilitiesCoverTheProgramsKeys) {
  std::vector<std::string> names;
  for (const KeyCapability& cap : TerminfoKeyCapabilities()) names.push_back(cap.name);
  // kf30 is the name under which xterm's terminfo entry lists Ctrl-F6, counting on from F1 to F12
  // plain and then with Shift. kLFT5 and kRIT5 are extended names for Ctrl-Left and Ctrl-Right.
  for (const char* needed : {"kcuu1", "kf1", "kf10", "kf30", "kcbt", "kLFT5", "kRIT5", "kdch1"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  }
}

TEST(KeyDecoderTest, KeyNames) {
  EXPECT_EQ(PcKeyName(ExtendedKey(kScanCtrlF6)), "Ctrl-F6");
  EXPECT_EQ(PcKeyName(ExtendedKey(kScanAltEquals)), "Alt-=");
  EXPECT_EQ(PcKeyName(ExtendedKey(kScanAltC)), "Alt-C");
  EXPECT_EQ(PcKeyName(ExtendedKey(kScanF10)), "F10");
  EXPECT_EQ(PcKeyName(ExtendedKey(kScanCtrlLeft)), "Ctrl-Left");
  EXPECT_EQ(PcKeyName(ExtendedKey(kScanShiftTab)), "Shift-Tab");
  EXPECT_EQ(PcKeyName(AsciiKey(1)), "Ctrl-A");
  EXPECT_EQ(PcKeyName(AsciiKey(kAsciiEsc)), "Esc");
  // The name is UTF-8 even though the key holds a code page 437 code: 82h turns back into é, the
  // reverse of the decoding tested above.
  EXPECT_EQ(PcKeyName(AsciiKey(0x82)), "\xc3\xa9");
  // A scan code without a name falls back to its value in hex, so a message can still tell such
  // keys apart.
  EXPECT_EQ(PcKeyName(ExtendedKey(0xF0)), "Scan F0h");
}

}  // namespace
}  // namespace fundlark
