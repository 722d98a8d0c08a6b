// Saves that cannot be written, signals that end the run and a storm of resizes, all on the
// real program in a terminal. Whatever fails, the file that was there stays whole, the user
// is told, and the work can still be kept under another name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "e2e/harness.h"
#include "e2e/sheet_steps.h"

namespace fundlark::e2e {
namespace {

namespace fs = std::filesystem;

// Food's January opened as an amount field with "12" typed, no Enter yet.
void OpenFoodField(PtyProgram& program) {
  program.SendKey("Down");
  program.Send("12");
  ASSERT_TRUE(program.WaitUntil(
      [&] {
        return program.FindRow("C6 [Jan] Food  12") == 2 &&
               program.Row(1).find("VALUE") != std::string::npos;
      }))
      << program.ScreenText();
}

// A tmpfs the test mounts over a directory of its own, taken away lazily when the test
// ends however it ends, so that a program still inside it cannot keep it mounted.
class Tmpfs {
 public:
  Tmpfs(std::string path, int kilobytes) : path_(std::move(path)) {
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      error_ = std::strerror(errno);
    }
  }
  ~Tmpfs() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  // Read-only from now on, for root as for everyone.
  bool MakeReadOnly() {
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0) return true;
    error_ = std::strerror(errno);
    return false;
  }

 private:
  std::string path_;
  bool mounted_ = false;
  std::string error_;
};

enum class Fault { kReadOnlyFile, kReadOnlyDir, kMissingDir, kFullDisk, kSymLink };

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kReadOnlyFile: return "ReadOnlyFile";
    case Fault::kReadOnlyDir: return "ReadOnlyDir";
    case Fault::kMissingDir: return "MissingDir";
    case Fault::kFullDisk: return "FullDisk";
    case Fault::kSymLink: return "SymLink";
  }
  return "?";
}

void PrintTo(Fault fault, std::ostream* out) { *out << FaultName(fault); }

// Whether the row-25 notice names the file, shortened from its start when the row is
// too narrow for the whole of it ("...e/Home.htm").
bool NamesFile(const std::string& notice, const std::string& file) {
  const std::size_t start = std::strlen(kCouldNotWrite);
  const std::size_t end = notice.find(": ", start);
  if (end == std::string::npos) return false;
  const std::string shown = notice.substr(start, end - start);
  if (shown == file) return true;
  return shown.rfind("...", 0) == 0 && shown.size() > 3 && file.size() > shown.size() - 3 &&
         file.ends_with(shown.substr(3));
}

// Whether a failure's reason, as shown to the user, fits the fault.
bool ReasonFits(Fault fault, const std::string& text) {
  auto has = [&](const char* reason) { return text.find(reason) != std::string::npos; };
  switch (fault) {
    case Fault::kReadOnlyFile: return has("Permission denied");
    // Root is stopped by a read-only file system, anyone else by a directory's bits.
    case Fault::kReadOnlyDir:
      return has(geteuid() == 0 ? "Read-only file system" : "Permission denied");
    case Fault::kMissingDir: return has("No such file or directory");
    case Fault::kFullDisk: return has("No space left on device");
    case Fault::kSymLink: return false;
  }
  return false;
}

// A directory made faulty in one way, holding the file a save would replace (the prior
// worksheet; not in a missing directory) and the files the program needs there. A
// symbolic link's target lies in a directory "real" beside it.
class Place {
 public:
  Place(Fault fault, const std::string& dir, const std::string& file,
        const std::vector<std::pair<std::string, std::string>>& extra)
      : fault_(fault), dir_(dir) {
    fs::create_directories(dir_);
    if (fault == Fault::kReadOnlyDir || fault == Fault::kFullDisk) {
      if (geteuid() == 0) {
        // Permission bits do not stop root: only a read-only or full file system does.
        mount_.emplace(dir_, fault == Fault::kFullDisk ? 64 : 1024);
        if (!mount_->mounted()) {
          skip_reason_ = "cannot mount a tmpfs here: " + mount_->error();
          return;
        }
      } else if (fault == Fault::kFullDisk) {
        skip_reason_ = "a full disk needs a tmpfs, which only root can mount";
        return;
      }
    }
    for (const auto& [name, bytes] : extra) WriteFileBytes(dir_ + "/" + name, bytes);
    const std::string path = dir_ + "/" + file;
    const std::string prior = PriorSheet();
    if (fault == Fault::kSymLink) {
      const std::string real = fs::path(dir_).parent_path().string() + "/real";
      fs::create_directories(real);
      target_ = real + "/" + file;
      link_text_ = "../real/" + file;
      WriteFileBytes(target_, prior);
      fs::create_symlink(link_text_, path);
    } else if (fault != Fault::kMissingDir) {
      WriteFileBytes(path, prior);
      kept_.emplace_back(path, prior);
    }
    if (fault == Fault::kReadOnlyFile) chmod(path.c_str(), 0444);
    if (fault == Fault::kReadOnlyDir) {
      if (mount_) {
        if (!mount_->MakeReadOnly()) skip_reason_ = "cannot remount read-only: " + mount_->error();
      } else {
        chmod(dir_.c_str(), 0555);
        made_read_only_ = true;
      }
    }
    if (fault == Fault::kFullDisk) Fill();
  }
  ~Place() {
    if (made_read_only_) chmod(dir_.c_str(), 0755);
  }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;

  const std::string& skip_reason() const { return skip_reason_; }
  // For a symbolic link: where it points, as written in it and as a path.
  const std::string& link_text() const { return link_text_; }
  const std::string& target() const { return target_; }
  // A missing directory goes away, with all it held.
  void Vanish() {
    if (fault_ == Fault::kMissingDir) fs::remove_all(dir_);
  }

  // Each kept file as it was, and no temporary file left in the place.
  void ExpectWhole() const {
    for (const auto& [path, bytes] : kept_) {
      EXPECT_EQ(ReadFileBytes(path).value_or("(gone)"), bytes) << path;
    }
    if (fs::exists(dir_)) {
      EXPECT_EQ(HiddenFiles(dir_), std::vector<std::string>{}) << "left in " << dir_;
    }
  }

 private:
  // Takes every free block of the file system with one file.
  void Fill() {
    const int fd = open((dir_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, "x", 1) > 0) {
    }
    close(fd);
  }

  Fault fault_;
  std::string dir_;
  std::optional<Tmpfs> mount_;
  bool made_read_only_ = false;
  std::string skip_reason_;
  std::vector<std::pair<std::string, std::string>> kept_;  // path and bytes to stay as they are
  std::string link_text_, target_;
};

// The save being made to fail: the exit save of the worksheet, the same with a "$" name
// (the exports, then the worksheet), F10's quick save, and the rescue file after a signal.
enum class SavePath { kExitSave, kExports, kQuickSave, kRescue };

const char* SavePathName(SavePath path) {
  switch (path) {
    case SavePath::kExitSave: return "ExitSave";
    case SavePath::kExports: return "Exports";
    case SavePath::kQuickSave: return "QuickSave";
    case SavePath::kRescue: return "Rescue";
  }
  return "?";
}

void PrintTo(SavePath path, std::ostream* out) { *out << SavePathName(path); }

class SaveFaultTest : public ::testing::TestWithParam<std::tuple<SavePath, Fault>> {};

// The exit save and the exports run in the top directory and save into the place; the
// quick save and the rescue write their fixed names into the current directory, so there
// the place is the current directory.
TEST_P(SaveFaultTest, NothingLost) {
  const auto [save_path, fault] = GetParam();
  const bool into_cwd = save_path == SavePath::kQuickSave || save_path == SavePath::kRescue;
  const std::string file = save_path == SavePath::kExitSave  ? "Home.txt"
                           : save_path == SavePath::kExports ? "Home.htm"
                           : save_path == SavePath::kQuickSave ? "sprdsh.txt"
                                                               : "SprdSH-rescue.txt";
  TempDir top;
  ASSERT_TRUE(WriteFileBytes(top.File("budget.cat"), kBudget));
  Place place(fault, top.File("place"), file,
              into_cwd ? std::vector<std::pair<std::string, std::string>>{{"budget.cat", kBudget}}
                       : std::vector<std::pair<std::string, std::string>>{});
  if (!place.skip_reason().empty()) GTEST_SKIP() << place.skip_reason();
  if (!into_cwd) place.Vanish();

  // A rescue that the current directory cannot take goes to the home directory.
  const std::string home = top.File("home");
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  PtyProgram program({.cwd = into_cwd ? top.File("place") : top.path(),
                      .env = {{"HOME", home}, {"TMPDIR", home}}});
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  if (into_cwd) place.Vanish();
  const bool fails = fault != Fault::kSymLink;

  if (save_path == SavePath::kRescue) {
    program.Signal(SIGTERM);
    ASSERT_EQ(program.WaitExit(), 128 + SIGTERM) << program.ScreenText();
    EXPECT_TRUE(program.TerminalGivenBack());
    place.ExpectWhole();
    if (fault == Fault::kSymLink) {
      EXPECT_EQ(LinkText(top.File("place/") + file), place.link_text());
      EXPECT_EQ(ReadFileBytes(place.target()), PriorSheet()) << "a rescue overwrote a file";
    }
    // A rescue never replaces a file: a name already taken sends it to the next number.
    const std::string rescue = fault == Fault::kMissingDir ? file : "SprdSH-rescue2.txt";
    const std::string& said = program.RawOutput();
    if (fault == Fault::kReadOnlyFile || fault == Fault::kSymLink) {
      EXPECT_NE(said.find("unsaved worksheet written to " + rescue), std::string::npos) << said;
      EXPECT_EQ(RentJanuary(top.File("place/") + rescue), "800.00");
    } else {
      const std::string failed = "could not write " + rescue + " (";
      const std::size_t at = said.find(failed);
      ASSERT_NE(at, std::string::npos) << said;
      EXPECT_TRUE(ReasonFits(fault, said.substr(at + failed.size(), 40))) << said.substr(at);
      EXPECT_NE(said.find("unsaved worksheet written to " + home + "/SprdSH-rescue.txt"),
                std::string::npos) << said;
      EXPECT_EQ(RentJanuary(home + "/SprdSH-rescue.txt"), "800.00");
    }
    return;
  }

  const std::string good_dir = into_cwd ? top.path() + "/" : "";
  if (save_path == SavePath::kQuickSave) {
    program.SendKey("F10");
    if (fails) {
      ASSERT_TRUE(program.WaitForText(kQuickSaveFailed)) << program.ScreenText();
      place.ExpectWhole();
      program.Send(" ");
      ASSERT_TRUE(
          program.WaitUntil([&] { return program.FindRow(kQuickSaveFailed) == 0; }))
          << program.ScreenText();
    } else {
      ASSERT_TRUE(program.WaitUntil(
          [&] { return RentJanuary(place.target()) == "800.00"; }));
      EXPECT_EQ(program.FindRow(kQuickSaveFailed), 0) << program.ScreenText();
    }
  }

  ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
  if (save_path != SavePath::kQuickSave) {
    const std::string name = save_path == SavePath::kExports ? "$place/Home" : "place/Home";
    program.Send(name + "\r");
    // The worksheet file there is not the one being edited: replaced only when the user says.
    if (save_path == SavePath::kExitSave && fault != Fault::kMissingDir) {
      ASSERT_NO_FATAL_FAILURE(ReplaceWhenAsked(program, "place/" + file));
    }
    if (fails) {
      ASSERT_TRUE(program.WaitUntil(
          [&] { return program.Row(kPromptRow).rfind(kCouldNotWrite, 0) == 0; }))
          << program.ScreenText();
      const std::string told = program.Row(kPromptRow);
      EXPECT_TRUE(NamesFile(told, "place/" + file)) << told;
      EXPECT_TRUE(ReasonFits(fault, told)) << told;
      EXPECT_TRUE(program.Running()) << "ended as if saved";
      place.ExpectWhole();
      program.Send(" ");
      ASSERT_TRUE(program.WaitUntil(
          [&] { return program.Row(kPromptRow).find(kSavePrompt) != std::string::npos; }))
          << program.ScreenText();
    }
  }

  // Another name, where a file can be written.
  if (fails) {
    const std::string other = save_path == SavePath::kExports ? "$" + good_dir + "Other"
                                                              : good_dir + "Other";
    program.Send(other + "\r");
  } else if (save_path == SavePath::kQuickSave) {
    program.Send("\r");
  }
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_TRUE(program.TerminalGivenBack());
  place.ExpectWhole();

  if (fails) {
    EXPECT_EQ(RentJanuary(top.File("Other.txt")), "800.00");
    if (save_path == SavePath::kExports) {
      for (const char* extension : {".htm", ".asc", ".ytd"}) {
        const std::string text = ReadFileBytes(top.File("Other") + extension).value_or("");
        EXPECT_NE(text.find("800.00"), std::string::npos) << "Other" << extension;
      }
    }
  } else {
    // Written through the link: the link stays, the file it names holds the work.
    EXPECT_EQ(LinkText(top.File("place/") + file), place.link_text());
    if (save_path == SavePath::kExports) {
      const std::string text = ReadFileBytes(place.target()).value_or("");
      EXPECT_NE(text.find("800.00"), std::string::npos) << text;
    } else {
      EXPECT_EQ(RentJanuary(place.target()), "800.00");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Combine(::testing::Values(SavePath::kExitSave, SavePath::kExports,
                                         SavePath::kQuickSave, SavePath::kRescue),
                       ::testing::Values(Fault::kReadOnlyFile, Fault::kReadOnlyDir,
                                         Fault::kMissingDir, Fault::kFullDisk, Fault::kSymLink)),
    [](const auto& info) {
      return std::string(SavePathName(std::get<0>(info.param))) +
             FaultName(std::get<1>(info.param));
    });

// Where the run is when it is cut short: waiting for a command, in an open field, at the
// save prompt with part of a name typed, or showing why a save failed.
enum class Moment { kCommand, kField, kSavePrompt, kSaveFailure };

const char* MomentName(Moment moment) {
  switch (moment) {
    case Moment::kCommand: return "Command";
    case Moment::kField: return "Field";
    case Moment::kSavePrompt: return "SavePrompt";
    case Moment::kSaveFailure: return "SaveFailure";
  }
  return "?";
}

void PrintTo(Moment moment, std::ostream* out) { *out << MomentName(moment); }

// Changes Rent's January, then takes the run to the moment.
void ReachMoment(PtyProgram& program, Moment moment) {
  ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
  if (moment == Moment::kField) {
    ASSERT_NO_FATAL_FAILURE(OpenFoodField(program));
  } else if (moment == Moment::kSavePrompt) {
    ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
    program.Send("Hom");
    ASSERT_TRUE(program.WaitForText(std::string(kSavePrompt) + "Hom"))
        << program.ScreenText();
  } else if (moment == Moment::kSaveFailure) {
    ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
    program.Send("nodir/Home\r");
    ASSERT_TRUE(program.WaitForText("Could not write nodir/Home.txt: "))
        << program.ScreenText();
  }
  program.WaitStable(50);
}

// One rescue file beside the category file, holding the changed amount.
void ExpectRescued(const TempDir& dir) {
  EXPECT_EQ(ListDirectory(dir.path()),
            (std::vector<std::string>{"SprdSH-rescue.txt", "budget.cat"}));
  EXPECT_EQ(RentJanuary(dir.File("SprdSH-rescue.txt")), "800.00");
}

class SignalRescueTest : public ::testing::TestWithParam<std::tuple<int, Moment>> {};

// An ending signal after a change, wherever the run is: the terminal is given back and the
// rescue file holds the change that was made.
TEST_P(SignalRescueTest, TerminalBackAndWorkKept) {
  const auto [signo, moment] = GetParam();
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ReachMoment(program, moment));

  program.Signal(signo);
  ASSERT_EQ(program.WaitExit(), 128 + signo) << program.ScreenText();
  EXPECT_TRUE(program.TerminalGivenBack())
      << "alternate screen " << program.AltScreen() << ", cursor visible "
      << program.CursorVisible();
  ExpectRescued(dir);
  EXPECT_NE(program.RawOutput().find("unsaved worksheet written to SprdSH-rescue.txt"),
            std::string::npos);
}

// The signals a closing terminal or a shutdown sends one after another: still one rescue
// file, written once, and the terminal given back.
TEST(SignalBurstTest, OneRescueAndTerminalBack) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ReachMoment(program, Moment::kField));
  for (int signo : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGHUP}) program.Signal(signo);
  ASSERT_TRUE(program.WaitExit().has_value()) << program.ScreenText();
  EXPECT_TRUE(program.TerminalGivenBack());
  ExpectRescued(dir);
}

// The rescue goes to a name no file has in any letter case, whether a signal ends the run or
// it crashes: beside another file's SPRDSH-RESCUE.TXT it is SprdSH-rescue2.txt.
TEST(RescueNameTest, NameTakenInAnotherCaseIsPassedOver) {
  for (const int signo : {SIGHUP, SIGSEGV}) {
    SCOPED_TRACE(sigabbrev_np(signo));
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
    ASSERT_TRUE(WriteFileBytes(dir.File("SPRDSH-RESCUE.TXT"), "another file"));
    PtyProgram program({.cwd = dir.path()});
    ASSERT_NO_FATAL_FAILURE(ChangeRent(program));
    program.Signal(signo);
    ASSERT_TRUE(program.WaitExit().has_value()) << program.ScreenText();
    EXPECT_NE(program.RawOutput().find("unsaved worksheet written to SprdSH-rescue2.txt"),
              std::string::npos)
        << program.RawOutput();
    EXPECT_EQ(ListDirectory(dir.path()),
              (std::vector<std::string>{"SPRDSH-RESCUE.TXT", "SprdSH-rescue2.txt", "budget.cat"}));
    EXPECT_EQ(ReadFileBytes(dir.File("SPRDSH-RESCUE.TXT")), "another file");
    EXPECT_EQ(RentJanuary(dir.File("SprdSH-rescue2.txt")), "800.00");
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalRescueTest,
                         ::testing::Combine(::testing::Values(SIGHUP, SIGTERM, SIGINT, SIGQUIT),
                                            ::testing::Values(Moment::kCommand, Moment::kField,
                                                              Moment::kSavePrompt,
                                                              Moment::kSaveFailure)),
                         [](const auto& info) {
                           return std::string(sigabbrev_np(std::get<0>(info.param))) +
                                  MomentName(std::get<1>(info.param));
                         });

class HangUpRescueTest : public ::testing::TestWithParam<Moment> {};

// The terminal closed under the program (its reads and writes fail from then on): the run
// ends and the work is in the rescue file all the same.
TEST_P(HangUpRescueTest, WorkKept) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ReachMoment(program, GetParam()));

  program.HangUp();
  ASSERT_TRUE(program.WaitExit().has_value()) << "still running after the hangup";
  ExpectRescued(dir);
}

INSTANTIATE_TEST_SUITE_P(Moments, HangUpRescueTest,
                         ::testing::Values(Moment::kCommand, Moment::kField, Moment::kSavePrompt,
                                           Moment::kSaveFailure),
                         [](const auto& info) { return std::string(MomentName(info.param)); });

class ResizeBurstTest : public ::testing::TestWithParam<Moment> {};

// A hundred resizes in a burst while a field or the save name is being typed, through sizes
// too small and larger ones: the program lives, the screen and the cursor come back
// exactly, and the text typed so far is kept and finished.
TEST_P(ResizeBurstTest, ScreenBackAndEntryKept) {
  const Moment moment = GetParam();
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("budget.cat"), kBudget));
  PtyProgram program({.cwd = dir.path()});
  ASSERT_NO_FATAL_FAILURE(ReachMoment(program, moment));
  program.WaitStable();
  const std::string before = program.ScreenText();
  const std::pair<int, int> cursor{program.CursorRow(), program.CursorCol()};

  const std::pair<int, int> sizes[] = {{24, 80}, {30, 100}, {25, 79}, {1, 1},   {60, 200},
                                       {10, 40}, {26, 81},  {25, 80}, {80, 24}, {24, 79}};
  for (int i = 0; i < 99; ++i) {
    program.Resize(sizes[i % std::size(sizes)].first, sizes[i % std::size(sizes)].second);
  }
  program.Resize(25, 80);
  EXPECT_TRUE(program.WaitUntil([&] { return program.ScreenText() == before; }))
      << "before:\n" << before << "after:\n" << program.ScreenText();
  program.WaitStable();
  EXPECT_EQ(std::pair(program.CursorRow(), program.CursorCol()), cursor);
  ASSERT_TRUE(program.Running());

  if (moment == Moment::kField) {
    program.SendKey("Enter");
    ASSERT_TRUE(program.WaitUntil(
        [&] {
          const int row = program.FindRow("C6 [Jan] Food");
          return row != 0 && program.Row(row).find("12.00") != std::string::npos;
        }))
        << program.ScreenText();
    ASSERT_NO_FATAL_FAILURE(ToSavePrompt(program));
    program.Send("Home\r");
  } else {
    program.Send("e\r");  // the name typed before the burst, finished: "Home"
  }
  ASSERT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_EQ(RentJanuary(dir.File("Home.txt")), "800.00");
  if (moment == Moment::kField) {
    EXPECT_EQ(Field(ReadFileBytes(dir.File("Home.txt")), "Food", kJanuary), "12.00");
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, ResizeBurstTest,
                         ::testing::Values(Moment::kField, Moment::kSavePrompt),
                         [](const auto& info) { return std::string(MomentName(info.param)); });

}  // namespace
}  // namespace fundlark::e2e
