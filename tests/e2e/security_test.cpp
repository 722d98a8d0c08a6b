// Other users, shared directories and every signal, on the real program in a terminal: a
// link another user planted, as the file or as a directory on the way to it, is never
// followed, another user's file there is never written, a rescue never replaces a file, a
// save keeps who owns the file and who may reach it, and no signal leaves the terminal
// taken or the work lost.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness.h"
#include "e2e/sheet_steps.h"
#include "support/case_name.h"

namespace fundlark::e2e {
namespace {

// Numeric users and a group for the cases with more than one user: none needs to exist.
constexpr uid_t kUser = 4101;     // runs the program
constexpr uid_t kOther = 4102;    // plants links in the shared directory
constexpr uid_t kOwner = 4103;    // owns the worksheet a group member saves
constexpr uid_t kAclUser = 4104;  // named in that worksheet's access list
constexpr gid_t kGroup = 4200;    // the group of the user and of the owner
constexpr char kSetpriv[] = "/usr/bin/setpriv";
constexpr char kNeedRoot[] = "acting as other users needs root";

// The options that run the program as uid (root stays root), in group kGroup.
E2eOptions AsUser(uid_t uid, E2eOptions options) {
  if (uid == 0) return options;
  std::vector<std::string> args{"--reuid=" + std::to_string(uid),
                                "--regid=" + std::to_string(kGroup),
                                "--groups=" + std::to_string(kGroup), "--", BinaryPath()};
  args.insert(args.end(), options.args.begin(), options.args.end());
  options.program = kSetpriv;
  options.args = args;
  return options;
}

// A fresh directory the other users can pass through.
std::unique_ptr<TempDir> SharedTop() {
  auto top = std::make_unique<TempDir>();
  chmod(top->path().c_str(), 0755);
  return top;
}

// Makes a directory with the owner, group and mode given.
void MakeDir(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path << ": " << std::strerror(errno);
  ASSERT_EQ(chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// Writes a file with the owner, group and mode given.
void MakeFile(const std::string& path, const std::string& bytes, uid_t uid, gid_t gid,
              mode_t mode) {
  ASSERT_TRUE(WriteFileBytes(path, bytes)) << path;
  ASSERT_EQ(chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// A regular file (not a link) owned by uid.
bool RegularFileOf(const std::string& path, uid_t uid) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == uid;
}

// One extended attribute's value, or nothing.
std::optional<std::string> Attribute(const std::string& path, const char* name) {
  char value[1024];
  const ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  if (n < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(n));
}

// An access list as the kernel stores it in system.posix_acl_access: the owner, group,
// mask and others read-write or nothing, and one named user who may read.
std::string AccessList(uid_t reader) {
  std::string acl;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) acl += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
    put32(static_cast<std::uint32_t>(tag) | static_cast<std::uint32_t>(perm) << 16);
    put32(id);
  };
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  put32(2);                 // version
  entry(0x01, 6, kNoId);    // owner: rw
  entry(0x02, 4, reader);   // named user: r
  entry(0x04, 6, kNoId);    // owning group: rw
  entry(0x10, 6, kNoId);    // mask: rw
  entry(0x20, 0, kNoId);    // others: nothing
  return acl;
}

// The newest child process of this test: the program (or the tool that became it).
pid_t ProgramPid() {
  pid_t newest = -1;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return -1;
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2) continue;
    if (parent == getpid() && pid > newest) newest = pid;
  }
  closedir(proc);
  return newest;
}

// The process's state letter from /proc ('Z' once it has ended), 0 when it is gone.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// The process's write(2) to its standard output as /proc shows it (the call, its arguments
// and where it was made), or empty when it sits in no such write.
std::string TerminalWrite(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string line;
  std::getline(syscall, line);
  return line.rfind("1 0x1 ", 0) == 0 ? line : std::string();
}

// Whether the process sits in a write(2) to its standard output.
bool BlockedWritingTerminal(pid_t pid) { return !TerminalWrite(pid).empty(); }

// Waits up to kWaitMs for done() without reading the terminal.
bool Within(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The save that meets the planted link: the rescue after a hangup, F10, or the exit save.
enum class LinkedSave { kRescue, kQuickSave, kExitSave };

struct LinkCase {
  const char* name;
  const char* link;  // where in the shared directory the link is planted
  LinkedSave save;
  uid_t link_owner;
  const char* sheet;    // the worksheet opened ("Home.txt" is there), or empty for a new one
  const char* regular;  // where the work goes when the link is left alone
  bool victim_exists;   // whether the file the link names is there already
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class PlantedLinkTest : public ::testing::TestWithParam<LinkCase> {};

// In a sticky, world-writable directory another user's link to the user's own shell start
// file is left alone by every save: the file stays as it was and the work goes into a
// regular file. The user's own link there is written through, as anywhere.
TEST_P(PlantedLinkTest, OnlyTheUsersOwnLinkIsWrittenThrough) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedRoot;
  const LinkCase c = GetParam();
  const auto top = SharedTop();
  const std::string shared = top->File("shared"), home = top->File("home");
  ASSERT_NO_FATAL_FAILURE(MakeDir(shared, 0, 0, 01777));
  ASSERT_NO_FATAL_FAILURE(MakeDir(home, kUser, kGroup, 0700));
  const std::string victim = home + (c.victim_exists ? "/.bashrc" : "/.bash_login");
  const std::string victim_text = "# the user's own start file\n";
  if (c.victim_exists) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(victim, victim_text, kUser, kGroup, 0644));
  }
  ASSERT_NO_FATAL_FAILURE(MakeFile(shared + "/budget.cat", kBudget, 0, 0, 0644));
  const std::string link = shared + "/" + c.link;
  auto plant = [&] {
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), c.link_owner, kGroup), 0);
  };
  // F10 on a new worksheet writes the default one, which start-up would have refused to
  // read: that link is planted once the program runs.
  if (c.save != LinkedSave::kQuickSave) {
    ASSERT_NO_FATAL_FAILURE(plant());
  }
  const bool followed = c.link_owner == kUser;
  std::vector<std::string> args;
  if (*c.sheet != '\0') {
    ASSERT_NO_FATAL_FAILURE(MakeFile(shared + "/" + c.sheet + ".txt", PriorSheet(), kUser, kGroup, 0644));
    args.push_back(c.sheet);
  }

  PtyProgram program(AsUser(
      kUser, {.args = args, .cwd = shared, .env = {{"HOME", home}, {"TMPDIR", home}}}));
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  if (c.save == LinkedSave::kQuickSave) {
    ASSERT_NO_FATAL_FAILURE(plant());
  }
  const std::string regular = shared + "/" + c.regular;
  if (c.save == LinkedSave::kRescue) {
    program.Signal(SIGHUP);
    ASSERT_EQ(program.WaitExit(), 128 + SIGHUP) << program.ScreenText();
  } else if (c.save == LinkedSave::kQuickSave) {
    program.SendKey("F10");
    ASSERT_TRUE(program.WaitForText(kQuickSaveFailed)) << program.ScreenText();
    EXPECT_EQ(ReadFileBytes(victim), victim_text) << "written through another user's link";
    program.Send(" ");
    ASSERT_TRUE(program.WaitUntil([&] { return program.FindRow(kQuickSaveFailed) == 0; }));
    program.Signal(SIGHUP);
    ASSERT_EQ(program.WaitExit(), 128 + SIGHUP) << program.ScreenText();
  } else {
    ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
    program.Send("Home\r");
    ASSERT_NO_FATAL_FAILURE(ReplaceWhenAsked(program, "Home.txt"));
    if (!followed) {
      ASSERT_TRUE(program.WaitUntil(
          [&] {
            return program.Row(kPromptRow)
                       .rfind("Could not write Home.txt: Home.txt is a link owned by", 0) == 0;
          }))
          << program.ScreenText();
      EXPECT_TRUE(program.Running());
      program.Send(" ");
      ASSERT_TRUE(program.WaitForText(kSavePrompt)) << program.ScreenText();
      program.Send("Other\r");
    }
    ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  }
  EXPECT_EQ(LinkText(link), victim);
  if (followed) {
    EXPECT_EQ(RentJanuary(victim), "800.00");
  } else {
    EXPECT_EQ(ReadFileBytes(victim),
              c.victim_exists ? std::optional<std::string>(victim_text) : std::nullopt)
        << "written through another user's link";
    EXPECT_TRUE(RegularFileOf(regular, kUser)) << regular;
    EXPECT_EQ(RentJanuary(regular), "800.00");
  }
}

INSTANTIATE_TEST_SUITE_P(
    SharedDirectory, PlantedLinkTest,
    ::testing::Values(LinkCase{"RescueName", "SprdSH-rescue.txt", LinkedSave::kRescue, kOther,
                               "", "SprdSH-rescue2.txt", false},
                      LinkCase{"QuickSave", "sprdsh.txt", LinkedSave::kQuickSave, kOther, "",
                               "SprdSH-rescue.txt", true},
                      LinkCase{"ExitSave", "Home.txt", LinkedSave::kExitSave, kOther, "",
                               "Other.txt", true},
                      LinkCase{"OwnLinkExitSave", "Home.txt", LinkedSave::kExitSave, kUser, "",
                               "", true}),
    test::CaseName());

// Another user's link as a directory part of a name in a shared directory, leading to the
// user's own files: start-up will not read through it and the exit save will not write
// through it ("reports/Home", and "reports/../secret" which leads beside it), saying so and
// asking for the name again.
TEST(SharedDirectoryTest, AnotherUsersLinkedDirectoryIsNeverFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedRoot;
  const auto top = SharedTop();
  const std::string shared = top->File("shared"), home = top->File("home");
  ASSERT_NO_FATAL_FAILURE(MakeDir(shared, 0, 0, 01777));
  ASSERT_NO_FATAL_FAILURE(MakeDir(home, kUser, kGroup, 0755));
  ASSERT_NO_FATAL_FAILURE(MakeDir(home + "/private", kUser, kGroup, 0755));
  ASSERT_NO_FATAL_FAILURE(MakeFile(home + "/private/Home.txt", PriorSheet(), kUser, kGroup, 0644));
  ASSERT_NO_FATAL_FAILURE(MakeFile(home + "/secret.txt", PriorSheet(), kUser, kGroup, 0600));
  ASSERT_NO_FATAL_FAILURE(MakeFile(shared + "/budget.cat", kBudget, 0, 0, 0644));
  const std::string link = shared + "/reports";
  ASSERT_EQ(symlink((home + "/private").c_str(), link.c_str()), 0);
  ASSERT_EQ(lchown(link.c_str(), kOther, kGroup), 0);
  const std::string refusal = "reports is a link owned by another user in a shared directory";
  const E2eOptions options{.cwd = shared, .env = {{"HOME", home}, {"TMPDIR", home}}};

  E2eOptions named = options;
  named.args = {"reports/Home"};
  {
    PtyProgram program(AsUser(kUser, named));
    EXPECT_EQ(program.WaitExit(), 1) << program.ScreenText();
    EXPECT_TRUE(program.TerminalGivenBack());
    std::string screen;  // the rows one after the other, so that a wrapped line reads whole
    for (int row = 1; row <= program.Rows(); ++row) screen += program.Row(row);
    EXPECT_NE(screen.find("fundlark: cannot read reports/Home.txt: " + refusal), std::string::npos)
        << program.ScreenText();
  }

  PtyProgram program(AsUser(kUser, options));
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  for (const std::string name : {"reports/Home", "reports/../secret"}) {
    SCOPED_TRACE(name);
    program.Send(name + "\r");
    ASSERT_NO_FATAL_FAILURE(ReplaceWhenAsked(program, name + ".txt"));
    // The row keeps the reason and the name's end.
    ASSERT_TRUE(program.WaitUntil([&] {
      const std::string row = program.Row(kPromptRow);
      return row.rfind(kCouldNotWrite, 0) == 0 && row.find(".txt: reports is a link owned by") != std::string::npos;
    })) << program.ScreenText();
    program.Send(" ");
    ASSERT_TRUE(program.WaitUntil([&] { return PromptRowIs(program, kSavePrompt); }))
        << program.ScreenText();
  }
  program.Send("Mine\r");
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(ReadFileBytes(home + "/private/Home.txt"), PriorSheet());
  EXPECT_EQ(ReadFileBytes(home + "/secret.txt"), PriorSheet());
  EXPECT_TRUE(HiddenFiles(home + "/private").empty());
  EXPECT_TRUE(RegularFileOf(shared + "/Mine.txt", kUser));
  EXPECT_EQ(RentJanuary(shared + "/Mine.txt"), "800.00");
}

// A file another user planted under the save name in a shared directory, writable by all:
// the save never goes into it, in place or by replacing it; the user is told and asked for
// the name again, and the planted file stays the other user's, as it was.
TEST(SharedDirectoryTest, AnotherUsersPlantedFileIsNeverWritten) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedRoot;
  const auto top = SharedTop();
  const std::string shared = top->File("shared");
  ASSERT_NO_FATAL_FAILURE(MakeDir(shared, 0, 0, 01777));
  ASSERT_NO_FATAL_FAILURE(MakeFile(shared + "/budget.cat", kBudget, 0, 0, 0644));
  ASSERT_NO_FATAL_FAILURE(MakeFile(shared + "/Budget.txt", "planted", kOther, kOther, 0666));
  PtyProgram program(AsUser(kUser, {.cwd = shared, .env = {{"HOME", shared}}}));
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  program.Send("Budget\r");
  ASSERT_NO_FATAL_FAILURE(ReplaceWhenAsked(program, "Budget.txt"));
  AwaitPrompt(program, "Could not write Budget.txt: Budget.txt belongs to another user");
  program.Send(" ");
  ASSERT_TRUE(program.WaitUntil([&] { return PromptRowIs(program, kSavePrompt); }))
      << program.ScreenText();
  program.Send("Mine\r");
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(ReadFileBytes(shared + "/Budget.txt"), "planted");
  EXPECT_TRUE(RegularFileOf(shared + "/Budget.txt", kOther));
  EXPECT_TRUE(HiddenFiles(shared).empty());
  EXPECT_EQ(RentJanuary(shared + "/Mine.txt"), "800.00");
}

// Two sessions in one directory hung up at the same moment, again and again: each keeps
// its own rescue file, neither replaces the other's.
TEST(RescueRaceTest, TwoSessionsHungUpTogetherKeepTwoFiles) {
  constexpr int kTries = 8;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SCOPED_TRACE("try " + std::to_string(attempt));
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
    PtyProgram first({.cwd = dir.path()});
    PtyProgram second({.cwd = dir.path()});
    ASSERT_NO_FATAL_FAILURE(ChangeRent(first, "800"));
    ASSERT_NO_FATAL_FAILURE(ChangeRent(second, "900"));
    first.HangUp();
    second.HangUp();
    ASSERT_TRUE(first.WaitExit().has_value());
    ASSERT_TRUE(second.WaitExit().has_value());
    std::vector<std::string> kept{RentJanuary(dir.File("SprdSH-rescue.txt")),
                                  RentJanuary(dir.File("SprdSH-rescue2.txt"))};
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept, (std::vector<std::string>{"800.00", "900.00"}));
  }
}

class FileSizeLimitTest : public ::testing::TestWithParam<bool> {};

// A save over the file-size limit is a failed save like a full disk: told on row 25, the
// program goes on, the old file (and its other name) stays whole and nothing is left over.
TEST_P(FileSizeLimitTest, SaveFailsAndProgramLives) {
  const bool hard_link = GetParam();
  const std::string prior = PriorSheet();
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("Home.txt"), prior));
  if (hard_link) {
    ASSERT_EQ(link(dir.File("Home.txt").c_str(), dir.File("Second.txt").c_str()), 0);
  }
  // Room for the old content, not for the new: the larger amount adds a dozen bytes.
  const std::string limit = "--fsize=" + std::to_string(prior.size() + 4);
  PtyProgram program({.program = "/usr/bin/prlimit",
                      .args = {limit, "--", BinaryPath(), "Home"},
                      .cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program, "80000"));
  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  program.Send("Home\r");
  ASSERT_TRUE(program.WaitUntil(
      [&] {
        return program.Row(kPromptRow).rfind("Could not write Home.txt: File too large", 0) == 0;
      }))
      << program.ScreenText();
  EXPECT_TRUE(program.Running());
  EXPECT_EQ(ReadFileBytes(dir.File("Home.txt")), prior);
  if (hard_link) {
    EXPECT_EQ(ReadFileBytes(dir.File("Second.txt")), prior);
  }
  EXPECT_EQ(HiddenFiles(dir.path()), std::vector<std::string>{});
  program.Send(" ");
  ASSERT_TRUE(program.WaitForText(kSavePrompt)) << program.ScreenText();
  program.Send("\r");  // blank: leave without saving
  ASSERT_TRUE(program.WaitForText("Quit without saving your changes? (y/N)"))
      << program.ScreenText();
  program.Send("y");
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_TRUE(program.TerminalGivenBack());
}

INSTANTIATE_TEST_SUITE_P(Files, FileSizeLimitTest, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "HardLinked" : "Plain");
                         });

// What a signal does to the run: ends it as a hangup does, is ignored, or is a crash.
enum class Outcome { kEnds, kIgnored, kCrash };

struct SignalCase {
  const char* name;
  int signo;
  Outcome outcome;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class AnySignalTest : public ::testing::TestWithParam<SignalCase> {};

// Every signal whose default would end the program after a change: the terminal is given
// back and the change is in the rescue file; the two that only report a failed write
// leave the program running with the terminal still taken.
TEST_P(AnySignalTest, TerminalBackAndWorkKept) {
  const SignalCase c = GetParam();
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  program.Signal(c.signo);
  if (c.outcome == Outcome::kIgnored) {
    program.SendKey("Down");
    ASSERT_TRUE(program.WaitForText("C6 [Jan] Food")) << program.ScreenText();
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(program.AltScreen());
    program.Signal(SIGTERM);
    ASSERT_EQ(program.WaitExit(), 128 + SIGTERM);
  } else {
    const std::optional<int> status = program.WaitExit();
    ASSERT_TRUE(status.has_value()) << "still running";
    // A crash ends by its own signal, or by a sanitizer's report in a sanitizer build.
    if (c.outcome == Outcome::kEnds) {
      EXPECT_EQ(status, 128 + c.signo);
    }
    const char* said = c.outcome == Outcome::kEnds
                           ? "unsaved worksheet written to SprdSH-rescue.txt"
                           : "crashed; unsaved worksheet written to SprdSH-rescue.txt";
    EXPECT_NE(program.RawOutput().find(said), std::string::npos) << program.RawOutput();
  }
  EXPECT_TRUE(program.TerminalGivenBack());
  EXPECT_EQ(RentJanuary(dir.File("SprdSH-rescue.txt")), "800.00");
}

INSTANTIATE_TEST_SUITE_P(
    Signals, AnySignalTest,
    ::testing::Values(
        SignalCase{"USR1", SIGUSR1, Outcome::kEnds}, SignalCase{"USR2", SIGUSR2, Outcome::kEnds},
        SignalCase{"ALRM", SIGALRM, Outcome::kEnds},
        SignalCase{"VTALRM", SIGVTALRM, Outcome::kEnds},
        SignalCase{"PROF", SIGPROF, Outcome::kEnds}, SignalCase{"XCPU", SIGXCPU, Outcome::kEnds},
        SignalCase{"PWR", SIGPWR, Outcome::kEnds}, SignalCase{"SYS", SIGSYS, Outcome::kEnds},
        SignalCase{"IO", SIGIO, Outcome::kEnds}, SignalCase{"TRAP", SIGTRAP, Outcome::kEnds},
        SignalCase{"STKFLT", SIGSTKFLT, Outcome::kEnds},
        SignalCase{"RTMIN", SIGRTMIN, Outcome::kEnds},
        SignalCase{"RTMAX", SIGRTMAX, Outcome::kEnds},
        SignalCase{"PIPE", SIGPIPE, Outcome::kIgnored},
        SignalCase{"XFSZ", SIGXFSZ, Outcome::kIgnored},
        SignalCase{"SEGV", SIGSEGV, Outcome::kCrash}, SignalCase{"BUS", SIGBUS, Outcome::kCrash},
        SignalCase{"ABRT", SIGABRT, Outcome::kCrash}, SignalCase{"FPE", SIGFPE, Outcome::kCrash},
        SignalCase{"ILL", SIGILL, Outcome::kCrash}),
    test::CaseName());

// Resizes through the program's own terminal make it redraw whole, nothing read, until the
// terminal's buffer is full and the program waits in a write.
void FillTerminal(pid_t pid) {
  const int tty = open(("/proc/" + std::to_string(pid) + "/fd/1").c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(tty, 0) << std::strerror(errno);
  bool blocked = false;
  for (int i = 0; i < 2000 && !blocked; ++i) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(25 + i % 2);
    size.ws_col = static_cast<unsigned short>(80 + i % 2);
    ioctl(tty, TIOCSWINSZ, &size);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    blocked = BlockedWritingTerminal(pid);
  }
  close(tty);
  ASSERT_TRUE(blocked) << "the program never blocked on the terminal";
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(BlockedWritingTerminal(pid));
}

// SIGTERM while the program is stuck writing a frame to a terminal that does not read: the
// rescue file is written and the program ends at once, without the terminal reading.
TEST(BlockedTerminalTest, EndingSignalActsWithoutTheTerminalReading) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  const pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_NO_FATAL_FAILURE(FillTerminal(pid));

  program.Signal(SIGTERM);
  EXPECT_TRUE(Within([&] { return RentJanuary(dir.File("SprdSH-rescue.txt")) == "800.00"; }))
      << "no rescue while the terminal does not read";
  EXPECT_TRUE(Within([&] { const char s = ProcessState(pid); return s == 'Z' || s == 0; }))
      << "still running while the terminal does not read";
  EXPECT_EQ(program.WaitExit(), 128 + SIGTERM);
}

// A program that leads its own session cannot be stopped: SIGTSTP gives the terminal back
// for a moment, then the program takes it again, redraws and takes keys as before.
TEST(StopTest, SessionLeaderTakesTheTerminalBack) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  const std::size_t before = program.OutputSize();
  program.Signal(SIGTSTP);
  ASSERT_TRUE(program.WaitUntil(
      [&] {
        return program.BytesSince(before) > 0 && program.AltScreen() &&
               program.FindRow("C5 [Jan] Rent") != 0 && program.FindRow("Foo Food") != 0;
      }))
      << program.ScreenText();
  program.SendKey("Down");
  ASSERT_TRUE(program.WaitForText("C6 [Jan] Food")) << program.ScreenText();
  program.Signal(SIGTERM);
  ASSERT_EQ(program.WaitExit(), 128 + SIGTERM);
  EXPECT_TRUE(program.TerminalGivenBack());
}

// SIGTSTP while a frame waits on a terminal that does not read: the stop gives the terminal
// back only once the frame is out, so no part of a frame lands on the shell's screen, which
// is blank here before the program and after it.
TEST(StopTest, FrameCutByAStopStaysOffTheShellsScreen) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_TRUE(program.WaitForText("Fuel")) << program.ScreenText();
  const pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_NO_FATAL_FAILURE(FillTerminal(pid));
  program.Signal(SIGTSTP);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The terminal reads again: the program takes it back and redraws.
  ASSERT_TRUE(program.WaitUntil([&] { return program.AltScreen() && program.FindRow("Fuel") != 0; }))
      << program.ScreenText();
  program.Signal(SIGTERM);
  ASSERT_EQ(program.WaitExit(), 128 + SIGTERM);
  EXPECT_TRUE(program.TerminalGivenBack());
  std::string blank;
  for (int row = 0; row < program.Rows(); ++row) blank += std::string(program.Cols(), ' ') + "|\n";
  EXPECT_EQ(program.ScreenText(), blank) << "the shell's screen";
}

// How often text occurs in bytes.
std::size_t Occurrences(const std::string& bytes, const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1))
    ++count;
  return count;
}

// SIGTSTP and SIGTERM together, as a shell's kill of a stopped job sends them, while a frame
// waits on a terminal that does not read: the stop gives the terminal back and the end
// leaves it with the shell, giving back nothing a second time (which would leave an
// alternate screen already left, moving the cursor to where the program found it, over
// what the shell wrote since).
TEST(StopTest, EndAfterAStopGivesBackOnce) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_TRUE(program.WaitForText("Fuel")) << program.ScreenText();
  const pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_NO_FATAL_FAILURE(FillTerminal(pid));
  program.Signal(SIGTSTP);
  program.Signal(SIGTERM);
  ASSERT_EQ(program.WaitExit(), 128 + SIGTERM);
  EXPECT_TRUE(program.TerminalGivenBack());
  const std::string& out = program.RawOutput();
  EXPECT_EQ(Occurrences(out, "\x1b[?1049l"), Occurrences(out, "\x1b[?1049h"))
      << "each takeover given back once";
}

// SIGTERM at every moment of the start-up, 200 times: the terminal is always given back
// (the handlers are in place before the terminal is taken over).
TEST(EarlySignalTest, TerminalAlwaysGivenBack) {
  constexpr int kTries = 200;
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  std::vector<int> left_taken;
  std::string first_output;  // what the first such try wrote, to see where it stopped
  for (int attempt = 0; attempt < kTries; ++attempt) {
    PtyProgram program({.cwd = dir.path()});
    // From at once to a few milliseconds in: the moments the terminal is being taken.
    std::this_thread::sleep_for(std::chrono::microseconds(attempt % 50 * 60));
    program.Signal(SIGTERM);
    const std::optional<int> status = program.WaitExit();
    ASSERT_EQ(status, 128 + SIGTERM) << "try " << attempt;
    if (!program.TerminalGivenBack()) {
      if (left_taken.empty()) first_output = HexBytes(program.RawOutput());
      left_taken.push_back(attempt);
    }
  }
  EXPECT_EQ(left_taken, std::vector<int>{})
      << "tries that left the terminal taken; the first wrote " << first_output;
}

// SIGTERM while the takeover, the program's first write, waits on a terminal whose output
// is held (Ctrl-S): the takeover is given up, and once the output flows again the terminal
// is as it was, with nothing of a give-back for a screen never taken (leaving an alternate
// screen never entered restores a cursor never saved, which hides it here).
TEST(EarlySignalTest, TakeoverCutOffLeavesTheTerminalAsItWas) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  // The hold may reach the terminal only after the takeover went out: then try again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    PtyProgram program({.cwd = dir.path()});
    program.Send("\x13");
    const pid_t pid = ProgramPid();
    ASSERT_GT(pid, 0);
    // Held in a write, or already drawn and waiting for keys (reading what came out does not
    // let held output go).
    ASSERT_TRUE(Within([&] {
      program.WaitStable(1, 5);
      return BlockedWritingTerminal(pid) || program.OutputSize() > 0;
    })) << "the program neither waited on the held terminal nor wrote";
    const std::string takeover = TerminalWrite(pid);
    program.WaitStable(20);
    if (program.OutputSize() > 0) {
      program.Send("\x11");
      continue;  // the takeover went out before the hold
    }
    program.Signal(SIGTERM);
    // Ended, or waiting in a later write: then the terminal reads again.
    ASSERT_TRUE(Within([&] {
      const char state = ProcessState(pid);
      const std::string now = TerminalWrite(pid);
      return state == 'Z' || state == 0 || (!now.empty() && now != takeover);
    }));
    program.Send("\x11");
    ASSERT_EQ(program.WaitExit(), 128 + SIGTERM);
    EXPECT_TRUE(program.TerminalGivenBack()) << HexBytes(program.RawOutput());
    return;
  }
  FAIL() << "the terminal's output was never held before the takeover";
}

// A name as long as a file name can hold still gets its rescue file: the sheet's part of
// the name is cut, "-rescue" and ".txt" kept.
TEST(LongNameTest, RescueNameShortened) {
  const std::string name = "Budget-" + std::string(238, 'y');  // 245 characters
  const std::string rescue = name.substr(0, 240) + "-rescue.txt";
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File(name + ".txt"), PriorSheet()));
  PtyProgram program({.args = {name}, .cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  program.Signal(SIGTERM);
  ASSERT_EQ(program.WaitExit(), 128 + SIGTERM);
  EXPECT_EQ(RentJanuary(dir.File(rescue)), "800.00") << program.RawOutput();
  EXPECT_NE(program.RawOutput().find("unsaved worksheet written to " + rescue),
            std::string::npos);
}

struct AccessCase {
  const char* name;
  uid_t saver;
  bool hard_link;
};

void PrintTo(const AccessCase& c, std::ostream* out) { *out << c.name; }

class KeepAccessTest : public ::testing::TestWithParam<AccessCase> {};

// A worksheet that belongs to one user, shared with a group and with one more reader
// through its access list: a save by a group member, or by root, leaves the owner, group,
// mode, access list, other attributes and other names as they were.
TEST_P(KeepAccessTest, OwnerGroupModeAndAttributesKept) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedRoot;
  const AccessCase c = GetParam();
  const auto top = SharedTop();
  const std::string shared = top->File("shared");
  ASSERT_NO_FATAL_FAILURE(MakeDir(shared, kOwner, kGroup, 02775));
  const std::string home = shared + "/Home.txt";
  ASSERT_NO_FATAL_FAILURE(MakeFile(home, PriorSheet(), kOwner, kGroup, 0660));
  const std::string acl = AccessList(kAclUser);
  if (setxattr(home.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "no access lists on this file system: " << std::strerror(errno);
  }
  ASSERT_EQ(setxattr(home.c_str(), "user.origin", "bank", 4, 0), 0) << std::strerror(errno);
  if (c.hard_link) {
    ASSERT_EQ(link(home.c_str(), (shared + "/Second.txt").c_str()), 0);
  }
  struct stat before {};
  ASSERT_EQ(stat(home.c_str(), &before), 0);
  const std::optional<std::string> acl_before = Attribute(home, "system.posix_acl_access");

  PtyProgram program(AsUser(c.saver, {.args = {"Home"}, .cwd = shared}));
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  program.Send("Home\r");
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();

  struct stat after {};
  ASSERT_EQ(stat(home.c_str(), &after), 0);
  EXPECT_EQ(RentJanuary(home), "800.00");
  EXPECT_EQ(after.st_uid, kOwner);
  EXPECT_EQ(after.st_gid, kGroup);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(Attribute(home, "system.posix_acl_access"), acl_before);
  EXPECT_EQ(Attribute(home, "user.origin"), "bank");
  if (c.hard_link) {
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(RentJanuary(shared + "/Second.txt"), "800.00");
  }
  EXPECT_EQ(HiddenFiles(shared), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Saves, KeepAccessTest,
    ::testing::Values(AccessCase{"GroupMember", kUser, false},
                      AccessCase{"GroupMemberHardLink", kUser, true},
                      AccessCase{"Root", 0, false}, AccessCase{"RootHardLink", 0, true}),
    test::CaseName());

}  // namespace
}  // namespace fundlark::e2e
