// Display adapter detection: every path to a code, the segment and retrace port it fixes,
// and the cache that makes later calls ignore a changed display.
#include "screen/adapter.h"

#include "screen/rect_ops.h"
#include "screen_fixture.h"
#include "support/case_name.h"

namespace fundlark::test {
namespace {

using enum AdapterCode;

// Low bytes of the display controller's port as the BIOS keeps it at offset 63h of its data area:
// 3B4h for monochrome, 3D4h for colour.
constexpr std::uint8_t kMono = 0xB4;
constexpr std::uint8_t kColour = 0xD4;

// The controller byte and the answers describe a simulated display; the last three fields are what
// detection must make of it. The port is 0 except for the CGA rows, which expect 3DAh.
struct DetectCase {
  const char* name;
  std::uint8_t controller;
  AdapterAnswers answers;
  AdapterCode code;
  std::uint16_t segment;
  std::uint16_t port;
};

// Arguments go by position, so a row reads as the retrace status, then the display combination
// query, then the EGA query. An ega_bl of 10h is the EGA query's own input left unchanged, which
// means that no EGA answered.
AdapterAnswers Answers(bool toggles, std::uint8_t al, std::uint8_t bl, std::uint8_t ega_bl,
                       std::uint8_t ega_bh, std::uint8_t ega_cl) {
  AdapterAnswers a;
  a.status_bit7_toggles = toggles;
  a.combination_al = al;
  a.combination_bl = bl;
  a.ega_bl = ega_bl;
  a.ega_bh = ega_bh;
  a.ega_cl = ega_cl;
  return a;
}

// Some rows differ from a neighbour in one input to fix the order of the checks. The hercules row
// gives the same query answers as vga_mono_display_8, yet its toggling status bit wins. With
// ega_bl 0 and ega_bh 1, a CL of 09h gives an EGA, while 0Eh on a mono controller falls through to
// kMonochrome and 06h on a colour one to kCga.
const DetectCase kDetectCases[] = {
    {"vga_colour", kColour, Answers(false, 0x1A, 8, 0x10, 0, 0), kVgaColour, 0xB800, 0},
    {"vga_mono_display_8", kMono, Answers(false, 0x1A, 8, 0x10, 0, 0), kVgaMono, 0xB000, 0},
    {"vga_mono_display_7", kMono, Answers(false, 0x1A, 7, 0x10, 0, 0), kVgaMono, 0xB000, 0},
    {"vga_mono_on_colour_controller", kColour, Answers(false, 0x1A, 7, 0x10, 0, 0), kVgaMonoOnColour, 0xB800, 0},
    {"hercules", kMono, Answers(true, 0x1A, 8, 0x10, 0, 0), kHercules, 0xB000, 0},
    {"ega_colour", kColour, Answers(false, 0, 0, 0x00, 0, 0), kEgaColour, 0xB800, 0},
    {"ega_mono", kMono, Answers(false, 0, 0, 0x00, 1, 0x09), kEgaMono, 0xB000, 0},
    {"ega_colour_switches_set", kColour, Answers(false, 0, 0, 0x00, 0, 0x06), kEgaColourSwitches, 0xB800, 0},
    {"ega_mono_switches_set_mono_controller", kMono, Answers(false, 0, 0, 0x00, 1, 0x0E), kMonochrome,
     0xB000, 0},
    {"ega_mono_switches_set_colour_controller", kColour, Answers(false, 0, 0, 0x00, 1, 0x06), kCga,
     0xB800, 0x3DA},
    {"monochrome_adapter", kMono, Answers(false, 0, 0, 0x10, 0, 0), kMonochrome, 0xB000, 0},
    {"cga", kColour, Answers(false, 0, 0, 0x10, 0, 0), kCga, 0xB800, 0x3DA},
    {"mcga_mono", kColour, Answers(false, 0x1A, 0x0B, 0x10, 0, 0), kMcgaMono, 0xB800, 0},
    {"mcga_colour", kColour, Answers(false, 0x1A, 0x0C, 0x10, 0, 0), kMcgaColour, 0xB800, 0},
    // The first query wants AL = 1Ah, the second any non-zero AL: display 7 is then MCGA.
    {"second_query_accepts_other_al", kColour, Answers(false, 0x12, 7, 0x10, 0, 0), kMcgaColour, 0xB800, 0},
};

class DetectAdapterTest : public ScreenTest, public ::testing::WithParamInterface<DetectCase> {};

// The display is set up before the first call because the result is cached in the toolkit; each
// case gets a new fixture and so an empty cache.
TEST_P(DetectAdapterTest, GivesCodeSegmentAndPort) {
  const DetectCase& c = GetParam();
  video.bios_data[0x63] = c.controller;
  video.adapter = c.answers;
  EXPECT_EQ(DetectAdapter(tk), c.code);
  EXPECT_EQ(tk.MonitorType, c.code);
  EXPECT_EQ(tk.VideoSegment, c.segment);
  EXPECT_EQ(tk.RetracePort, c.port);
}

INSTANTIATE_TEST_SUITE_P(Paths, DetectAdapterTest, ::testing::ValuesIn(kDetectCases),
                         test::CaseName());

// An untouched in-memory display counts as colour VGA. The monochrome half needs its own Toolkit,
// since tk already holds a cached code.
TEST_F(ScreenTest, DetectAdapterDefaultsAndMonochromeTerminal) {
  EXPECT_EQ(DetectAdapter(tk), kVgaColour);
  VideoMemory mono_video;
  mono_video.UseMonochrome();
  Toolkit mono{Platform{mono_video, console, files}};
  EXPECT_EQ(DetectAdapter(mono), kVgaMono);
  EXPECT_EQ(mono.VideoSegment, 0xB000);
}

// The changed display would give a new toolkit another code, so an unchanged code and segment show
// that nothing was queried again.
TEST_F(ScreenTest, DetectAdapterCachesFirstResult) {
  EXPECT_EQ(DetectAdapter(tk), kVgaColour);
  video.UseMonochrome();
  video.adapter.status_bit7_toggles = true;
  EXPECT_EQ(DetectAdapter(tk), kVgaColour);
  EXPECT_EQ(tk.VideoSegment, 0xB800);
}

TEST_F(ScreenTest, ScreenRoutineDetectsOnEntry) {
  video.bios_data[0x63] = kMono;
  ClearRect(tk, 1, 1, 1, 1, 7);
  EXPECT_EQ(tk.MonitorType, kVgaMono);
  EXPECT_EQ(tk.VideoSegment, 0xB000);
}

// The answer follows the display and not the video segment: kVgaMonoOnColour and kMcgaMono use
// B800h in the table above and still count as not colour.
TEST(IsColourDisplay, OnlyColourDisplays) {
  const struct {
    AdapterCode code;
    bool colour;
  } cases[] = {
      {kNone, false},        {kMonochrome, false},
      {kHercules, false},    {kCga, true},
      {kEgaMono, false},     {kEgaColour, true},
      {kVgaMono, false},     {kVgaColour, true},
      {kMcgaMono, false},    {kMcgaColour, true},
      {kEgaColourSwitches, true}, {kVgaMonoOnColour, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsColourDisplay(c.code), c.colour) << static_cast<int>(c.code);
  }
}

}  // namespace
}  // namespace fundlark::test
