// The program inside real multiplexers: tmux with each common terminal type, and GNU screen
// (run inside tmux, which gives it its size). What the multiplexer shows of the first
// screen, after PgDn and after a column scroll must be what libvterm shows for the same
// keys; after the end its pane holds no sheet.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness.h"

namespace fundlark::e2e {
namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kDeadlineMs = 10000;
constexpr char kSlashPrompt[] = "Press the slash key (/) to quit";
constexpr char kClosingLine[] = " Writing to File";
constexpr const char* kUtf8 = "C.UTF-8";
constexpr const char* kAscii = "C";
// Rights from A5 until the grid scrolls its columns: seven columns fit in the window.
constexpr int kRightsToScroll = 8;

// One set-up of the matrix: the terminal type the program is given, the locale (UTF-8, or
// C for ASCII with the line-drawing set), whether it runs inside GNU screen (in tmux) rather
// than in tmux alone, and whether that terminal keeps an alternate screen the sheet goes
// away with.
struct MatrixCase {
  const char* term;
  const char* locale;
  bool in_gnu_screen;
  bool alternate_screen;
};

// A program's full path from PATH, or empty when it is not installed.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// A screen as lines without their trailing blanks, as tmux's capture-pane gives them.
using ScreenLines = std::vector<std::string>;

std::string Trimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

ScreenLines LinesOf(const PtyProgram& program) {
  ScreenLines lines;
  for (int row = 1; row <= program.Rows(); ++row) lines.push_back(Trimmed(program.Row(row)));
  return lines;
}

std::string Joined(const ScreenLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "|\n";
  return text;
}

// The lines where shown differs from want, each as both lines; empty when they agree.
std::string Differences(const ScreenLines& shown, const ScreenLines& want) {
  std::string report;
  for (std::size_t i = 0; i < shown.size() || i < want.size(); ++i) {
    const std::string a = i < shown.size() ? shown[i] : "(none)";
    const std::string b = i < want.size() ? want[i] : "(none)";
    if (a != b) report += "line " + std::to_string(i + 1) + ":\n  shown |" + a + "|\n  want  |" + b + "|\n";
  }
  return report;
}

// Whether any line shows part of the sheet: its frame or its rows.
bool HoldsSheet(const ScreenLines& lines) {
  for (const std::string& line : lines) {
    if (line.find("\u2551") != std::string::npos || line.find("\u2550") != std::string::npos ||
        line.find("Cat 01") != std::string::npos || line.find(kSlashPrompt) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A line of capture-pane -e as text: renditions dropped, and the cells tmux marks with
// shift-out as being in the line-drawing set turned into the glyphs they show. drawing:
// whether the set is shifted in, carried from line to line as tmux does.
std::string PlainText(const std::string& line, bool& drawing) {
  static const std::u32string kDrawing =
      U"\u25c6\u2592\u2409\u240c\u240d\u240a\u00b0\u00b1\u2424\u240b\u2518\u2510\u250c\u2514"
      U"\u253c\u23ba\u23bb\u2500\u23bc\u23bd\u251c\u2524\u2534\u252c\u2502\u2264\u2265\u03c0"
      U"\u2260\u00a3\u00b7";  // the glyphs of ` to ~
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(line[i]);
    if (ch == 0x1b && i + 1 < line.size() && line[i + 1] == '[') {
      i += 2;
      while (i < line.size() && !(line[i] >= 0x40 && line[i] <= 0x7e)) ++i;
    } else if (ch == 0x0e || ch == 0x0f) {
      drawing = ch == 0x0e;
    } else if (drawing && ch >= 0x60 && ch <= 0x7e) {
      const char32_t glyph = kDrawing[ch - 0x60];
      // Every glyph of the set is in the Basic Multilingual Plane: two or three bytes.
      if (glyph < 0x800) {
        out += static_cast<char>(0xC0 | (glyph >> 6));
      } else {
        out += static_cast<char>(0xE0 | (glyph >> 12));
        out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
      }
      out += static_cast<char>(0x80 | (glyph & 0x3F));
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

// A tmux server of its own on a socket in the test's directory, with one 80x25 session.
class TmuxServer {
 public:
  TmuxServer(std::string tmux, const TempDir& dir, std::vector<std::pair<std::string, std::string>> env)
      : tmux_(std::move(tmux)), socket_(dir.File("tmux.sock")), env_(std::move(env)) {}
  ~TmuxServer() { Run({"kill-server"}); }
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  CommandResult Run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-u", "-f", "/dev/null", "-S", socket_});
    return RunCommand({.program = tmux_, .args = args, .env = env_}, kDeadlineMs);
  }
  // Starts the session running command; the error tmux gave, or empty.
  std::string Start(const std::string& command) const {
    CommandResult started = Run({"new-session", "-d", "-s", "m", "-x", std::to_string(kCols),
                                 "-y", std::to_string(kRows), command});
    if (started.status == 0) return {};
    return "tmux new-session failed (" +
           (started.status ? std::to_string(*started.status) : std::string("timeout")) +
           "): " + started.err;
  }
  // The pane's lines, cells of the line-drawing set as the glyphs they stand for.
  ScreenLines Capture() const {
    ScreenLines lines;
    std::stringstream text(Run({"capture-pane", "-p", "-e", "-t", "m"}).out);
    std::string line;
    bool drawing = false;
    while (std::getline(text, line)) lines.push_back(Trimmed(PlainText(line, drawing)));
    lines.resize(kRows);
    return lines;
  }
  void Keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> args{"send-keys", "-t", "m"};
    args.insert(args.end(), keys.begin(), keys.end());
    Run(args);
  }
  void Literal(const std::string& text) const { Run({"send-keys", "-t", "m", "-l", text}); }
  // Captures until done holds for a capture or the deadline passes; the last capture.
  ScreenLines CaptureUntil(const std::function<bool(const ScreenLines&)>& done) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    ScreenLines lines = Capture();
    while (!done(lines) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      lines = Capture();
    }
    return lines;
  }

 private:
  std::string tmux_;
  std::string socket_;
  std::vector<std::pair<std::string, std::string>> env_;
};

// A GNU screen session started in a tmux pane, named so that it can be reached. Its daemon
// outlives the pane (the hangup only detaches it), so the session is told to quit when the
// test ends, which ends its window's shell with it.
class GnuScreenSession {
 public:
  static constexpr char kName[] = "fundlark-matrix";
  GnuScreenSession(std::string screen, std::vector<std::pair<std::string, std::string>> env)
      : screen_(std::move(screen)), env_(std::move(env)) {}
  ~GnuScreenSession() {
    RunCommand({.program = screen_, .args = {"-S", kName, "-X", "quit"}, .env = env_}, kDeadlineMs);
  }
  GnuScreenSession(const GnuScreenSession&) = delete;
  GnuScreenSession& operator=(const GnuScreenSession&) = delete;

 private:
  std::string screen_;
  std::vector<std::pair<std::string, std::string>> env_;
};

// The sheet the program starts from: forty categories, so that PgDn has rows to go to.
void WriteCategories(const TempDir& dir) {
  std::string categories;
  for (int i = 1; i <= 40; ++i) {
    categories += "Cat " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  }
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), categories));
}

// The screens libvterm shows for the walk: the first, after PgDn, after the column scroll.
struct Reference {
  ScreenLines first, paged, scrolled;
};

Reference ReferenceScreens(const MatrixCase& c, const std::vector<std::pair<std::string, std::string>>& env) {
  Reference ref;
  TempDir dir;
  WriteCategories(dir);
  E2eOptions options{.term = c.term, .cwd = dir.path(), .env = env};
  if (c.in_gnu_screen) options.env.push_back({"STY", "1.fundlark-matrix"});
  PtyProgram program(options);
  auto settled = [&](const std::function<bool()>& done) {
    EXPECT_TRUE(program.WaitUntil(done, kDeadlineMs)) << program.ScreenText();
    program.WaitStable();
    return LinesOf(program);
  };
  ref.first = settled([&] { return program.FindRow(kSlashPrompt) != 0; });
  program.SendKey("PgDn");
  ref.paged = settled([&] { return LinesOf(program) != ref.first; });
  for (int i = 0; i < kRightsToScroll; ++i) program.SendKey("Right");
  ref.scrolled = settled([&] { return LinesOf(program)[2] != ref.paged[2]; });
  return ref;
}

class TerminalMatrixTest : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(TerminalMatrixTest, MultiplexerShowsWhatTheEmulatorShows) {
  const MatrixCase& c = GetParam();
  const std::string tmux = FindProgram("tmux");
  if (tmux.empty()) GTEST_SKIP() << "tmux is not installed (scripts/ensure-deps.sh installs it as root)";
  const std::string screen = c.in_gnu_screen ? FindProgram("screen") : "";
  if (c.in_gnu_screen && screen.empty()) {
    GTEST_SKIP() << "GNU screen is not installed (scripts/ensure-deps.sh installs it as root)";
  }
  // The case's locale whatever the machine's, so both terminals get the same bytes.
  const std::vector<std::pair<std::string, std::string>> env = {{"LC_ALL", c.locale}};
  const Reference ref = ReferenceScreens(c, env);
  ASSERT_NE(ref.first, ref.paged) << "PgDn changed nothing";
  ASSERT_NE(ref.paged[2], ref.scrolled[2]) << "the column headings did not scroll";

  TempDir dir;
  WriteCategories(dir);
  std::string script = "cd '" + dir.path() + "'\n";
  if (!c.in_gnu_screen) script += "TERM=" + std::string(c.term) + "; export TERM\n";
  script += "'" + BinaryPath() + "'\necho \"fundlark ended: $?\"\nexec sleep 600\n";
  ASSERT_TRUE(WriteFileBytes(dir.File("run.sh"), script));
  std::string command = "/bin/sh '" + dir.File("run.sh") + "'";
  auto tmux_env = env;
  if (c.in_gnu_screen) {
    // No start-up message, the bell passed on rather than shown as a message, and the
    // terminal type the reference used; sockets in the test's own directory.
    ASSERT_TRUE(WriteFileBytes(dir.File("screenrc"),
                               "startup_message off\nvbell off\nterm " + std::string(c.term) + "\n"));
    const std::string sockets = dir.File("screen-sockets");
    ASSERT_EQ(mkdir(sockets.c_str(), 0700), 0);
    tmux_env.push_back({"SCREENDIR", sockets});
    command = "'" + screen + "' -U -S " + GnuScreenSession::kName + " -c '" + dir.File("screenrc") +
              "' " + command;
  }
  std::optional<GnuScreenSession> screen_session;
  if (c.in_gnu_screen) screen_session.emplace(screen, tmux_env);
  TmuxServer server(tmux, dir, tmux_env);
  const std::string failed = server.Start(command);
  ASSERT_EQ(failed, "");

  auto same_as = [&](const ScreenLines& want) {
    return server.CaptureUntil([&](const ScreenLines& lines) { return lines == want; });
  };
  ScreenLines shown = same_as(ref.first);
  EXPECT_TRUE(shown == ref.first) << "the first screen:\n" << Differences(shown, ref.first);
  server.Keys({"NPage"});
  shown = same_as(ref.paged);
  EXPECT_TRUE(shown == ref.paged) << "after PgDn:\n" << Differences(shown, ref.paged);
  for (int i = 0; i < kRightsToScroll; ++i) server.Keys({"Right"});
  shown = same_as(ref.scrolled);
  EXPECT_TRUE(shown == ref.scrolled) << "after the column scroll:\n" << Differences(shown, ref.scrolled);

  server.Literal("/");
  server.CaptureUntil([](const ScreenLines& lines) { return lines[24].find("Do again?") == 0; });
  server.Literal("n");
  server.CaptureUntil([](const ScreenLines& lines) {
    return lines[24].find("FileName to Save") != std::string::npos;
  });
  server.Literal("matrix");
  server.Keys({"Enter"});
  const ScreenLines after = server.CaptureUntil([](const ScreenLines& lines) {
    for (const std::string& line : lines) {
      if (line.rfind("fundlark ended:", 0) == 0) return true;
    }
    return false;
  });
  EXPECT_FALSE(HoldsSheet(after)) << Joined(after);
  EXPECT_NE(Joined(after).find("fundlark ended: 0"), std::string::npos) << Joined(after);
  if (!c.alternate_screen) {
    EXPECT_EQ(after[0], kClosingLine) << "the program's last line on the cleared screen\n"
                                      << Joined(after);
  }
  EXPECT_TRUE(ReadFileBytes(dir.File("matrix.txt")).has_value()) << "the save name was taken";
}

INSTANTIATE_TEST_SUITE_P(
    Multiplexers, TerminalMatrixTest,
    ::testing::Values(MatrixCase{"tmux-256color", kUtf8, false, true},
                      MatrixCase{"screen-256color", kUtf8, false, true},
                      MatrixCase{"screen", kUtf8, false, true},
                      MatrixCase{"xterm-256color", kUtf8, false, true},
                      MatrixCase{"xterm", kUtf8, false, true}, MatrixCase{"linux", kUtf8, false, false},
                      MatrixCase{"vt220", kUtf8, false, false},
                      MatrixCase{"screen-256color", kUtf8, true, false},
                      MatrixCase{"tmux-256color", kAscii, false, true},
                      MatrixCase{"xterm-256color", kAscii, false, true},
                      MatrixCase{"linux", kAscii, false, false}, MatrixCase{"vt220", kAscii, false, false},
                      MatrixCase{"screen-256color", kAscii, true, false}),
    [](const auto& info) {
      return TermTestName(info.param.term) +
             (info.param.in_gnu_screen ? "_in_gnu_screen" : "_in_tmux") +
             (info.param.locale == kAscii ? "_ascii" : "");
    });

}  // namespace
}  // namespace fundlark::e2e
