// Display adapter detection: every path to a code, the segment and retrace port it fixes,
// and the cache that makes later calls ignore a changed display.
#include "screen/adapter.h"

#include "screen/rect_ops.h"
#include "screen_fixture.h"

namespace fundlark::test {
namespace {

constexpr std::uint8_t kMono = 0xB4;
constexpr std::uint8_t kColour = 0xD4;

struct DetectCase {
  const char* name;
  std::uint8_t controller;
  AdapterAnswers answers;
  std::int16_t code;
  std::uint16_t segment;
  std::uint16_t port;
};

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

const DetectCase kDetectCases[] = {
    {"vga_colour", kColour, Answers(false, 0x1A, 8, 0x10, 0, 0), 7, 0xB800, 0},
    {"vga_mono_display_8", kMono, Answers(false, 0x1A, 8, 0x10, 0, 0), 6, 0xB000, 0},
    {"vga_mono_display_7", kMono, Answers(false, 0x1A, 7, 0x10, 0, 0), 6, 0xB000, 0},
    {"vga_mono_on_colour_controller", kColour, Answers(false, 0x1A, 7, 0x10, 0, 0), 11, 0xB800, 0},
    {"hercules", kMono, Answers(true, 0x1A, 8, 0x10, 0, 0), 2, 0xB000, 0},
    {"ega_colour", kColour, Answers(false, 0, 0, 0x00, 0, 0), 5, 0xB800, 0},
    {"ega_mono", kMono, Answers(false, 0, 0, 0x00, 1, 0x09), 4, 0xB000, 0},
    {"ega_colour_switches_set", kColour, Answers(false, 0, 0, 0x00, 0, 0x06), 10, 0xB800, 0},
    {"ega_mono_switches_set_mono_controller", kMono, Answers(false, 0, 0, 0x00, 1, 0x0E), 1,
     0xB000, 0},
    {"ega_mono_switches_set_colour_controller", kColour, Answers(false, 0, 0, 0x00, 1, 0x06), 3,
     0xB800, 0x3DA},
    {"monochrome_adapter", kMono, Answers(false, 0, 0, 0x10, 0, 0), 1, 0xB000, 0},
    {"cga", kColour, Answers(false, 0, 0, 0x10, 0, 0), 3, 0xB800, 0x3DA},
    {"mcga_mono", kColour, Answers(false, 0x1A, 0x0B, 0x10, 0, 0), 8, 0xB800, 0},
    {"mcga_colour", kColour, Answers(false, 0x1A, 0x0C, 0x10, 0, 0), 9, 0xB800, 0},
    // The first query wants AL = 1Ah, the second any non-zero AL: display 7 is then MCGA.
    {"second_query_accepts_other_al", kColour, Answers(false, 0x12, 7, 0x10, 0, 0), 9, 0xB800, 0},
};

class DetectAdapterTest : public ScreenTest, public ::testing::WithParamInterface<DetectCase> {};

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
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, DetectAdapterDefaultsAndMonochromeTerminal) {
  EXPECT_EQ(DetectAdapter(tk), 7);
  VideoMemory mono_video;
  mono_video.UseMonochrome();
  Toolkit mono{Platform{mono_video, console, files}};
  EXPECT_EQ(DetectAdapter(mono), 6);
  EXPECT_EQ(mono.VideoSegment, 0xB000);
}

TEST_F(ScreenTest, DetectAdapterCachesFirstResult) {
  EXPECT_EQ(DetectAdapter(tk), 7);
  video.UseMonochrome();
  video.adapter.status_bit7_toggles = true;
  EXPECT_EQ(DetectAdapter(tk), 7);
  EXPECT_EQ(tk.VideoSegment, 0xB800);
}

TEST_F(ScreenTest, ScreenRoutineDetectsOnEntry) {
  video.bios_data[0x63] = kMono;
  ClearRect(tk, 1, 1, 1, 1, 7);
  EXPECT_EQ(tk.MonitorType, 6);
  EXPECT_EQ(tk.VideoSegment, 0xB000);
}

TEST(IsColourDisplay, OnlyColourCodes) {
  for (std::int16_t code = 0; code <= 12; ++code) {
    const bool colour = code == 3 || code == 5 || code == 7 || code == 9 || code == 10;
    EXPECT_EQ(IsColourDisplay(code), colour) << code;
  }
}

}  // namespace
}  // namespace fundlark::test
