// Writes that must not reach what they should not: new files that never replace or follow
// anything, links and other users' files in shared directories under the kernel's own
// rules, replacements that never take another program's change, and the crash handler's
// rescue copy.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/crash_rescue.h"
#include "platform/dir_contents.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace fundlark {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4102;

class FileSafetyTest : public ::testing::Test {
 protected:
  // A new empty directory in place of the one before.
  void Fresh() {
    temp_.emplace();
    dir_ = temp_->path();
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const { test::PutFile(Path(name), bytes); }
  std::optional<std::string> Get(const std::string& name) const { return test::FileBytes(Path(name)); }
  std::vector<std::string> Names(const std::string& sub = "") const {
    return test::SortedNames(sub.empty() ? dir_ : Path(sub));
  }

  std::optional<test::TempDir> temp_{std::in_place};
  std::string dir_ = temp_->path();
};

// Whatever has the name, a dangling link included, the new file is not made and nothing is
// written there or where a link points; a free name gets the bytes, for the user only.
TEST_F(FileSafetyTest, CreateNewNeverReplacesOrFollows) {
  enum class There { kNothing, kFile, kDanglingLink, kLinkToFile, kDirectory };
  struct Case {
    const char* what;
    There there;
  };
  const Case cases[] = {{"nothing", There::kNothing},
                        {"a file", There::kFile},
                        {"a dangling link", There::kDanglingLink},
                        {"a link to a file", There::kLinkToFile},
                        {"a directory", There::kDirectory}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Put("victim", "victim's own");
    const std::string name = Path("Home-rescue.txt");
    if (c.there == There::kFile) Put("Home-rescue.txt", "earlier rescue");
    if (c.there == There::kDanglingLink) fs::create_symlink(Path("made-by-link"), name);
    if (c.there == There::kLinkToFile) fs::create_symlink(Path("victim"), name);
    if (c.there == There::kDirectory) fs::create_directory(name);

    DirectoryFiles files(dir_);
    const WriteResult result = files.CreateNew("Home-rescue.txt", "the work");
    EXPECT_EQ(result.ok, c.there == There::kNothing) << result.error;
    EXPECT_EQ(result.taken, c.there != There::kNothing) << result.error;
    EXPECT_EQ(Get("victim"), "victim's own");
    EXPECT_FALSE(fs::exists(Path("made-by-link")));
    if (c.there == There::kNothing) {
      EXPECT_EQ(Get("Home-rescue.txt"), "the work");
      EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
    }
    if (c.there == There::kFile) {
      EXPECT_EQ(Get("Home-rescue.txt"), "earlier rescue");
    }
    for (const std::string& left : Names()) EXPECT_NE(left.front(), '.') << left;
  }
}

// A link in a sticky, world-writable directory is followed, for reading and for writing,
// only when it belongs to the user or to the directory's owner; elsewhere any link is.
// Root owns the directory, so another user's link is the one refused.
TEST_F(FileSafetyTest, LinksInSharedDirectoriesFollowTheKernelsRule) {
  if (geteuid() != 0) GTEST_SKIP() << "links owned by another user need root";
  struct Case {
    const char* what;
    mode_t dir_mode;
    uid_t link_owner;
    bool followed;
  };
  const Case cases[] = {{"another user's link, shared directory", 01777, kOtherUser, false},
                        {"own link, shared directory", 01777, 0, true},
                        {"another user's link, sticky but private", 01755, kOtherUser, true},
                        {"another user's link, writable by all but not sticky", 0777,
                         kOtherUser, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    fs::create_directory(Path("shared"));
    ASSERT_EQ(chmod(Path("shared").c_str(), c.dir_mode), 0);
    Put("target.txt", "target's own");
    const std::string link = Path("shared/Home.txt");
    fs::create_symlink(Path("target.txt"), link);
    ASSERT_EQ(lchown(link.c_str(), c.link_owner, c.link_owner), 0);

    DirectoryFiles files(Path("shared"));
    EXPECT_EQ(files.ReadAll("Home.txt"),
              c.followed ? std::optional<std::string>("target's own") : std::nullopt);
    const WriteResult result = files.WriteAtomic("Home.txt", "new");
    EXPECT_EQ(result.ok, c.followed);
    if (c.followed) {
      EXPECT_EQ(Get("target.txt"), "new");
    } else {
      EXPECT_EQ(result.error, "Home.txt is a link owned by another user in a shared directory");
      EXPECT_EQ(Get("target.txt"), "target's own");
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Names("shared"), std::vector<std::string>{"Home.txt"});
  }
}

// The same rule for every directory part of a name: another user's link to a directory in
// a shared directory is not followed, whatever comes after it ("reports/../secret.txt"
// included), for reading, looking, writing or making a new file; the user's own link, or one outside a shared
// directory, is.
TEST_F(FileSafetyTest, LinkedDirectoryPartsFollowTheSameRule) {
  if (geteuid() != 0) GTEST_SKIP() << "links owned by another user need root";
  struct Case {
    const char* what;
    mode_t dir_mode;
    uid_t link_owner;
    bool followed;
  };
  const Case cases[] = {{"another user's link, shared directory", 01777, kOtherUser, false},
                        {"own link, shared directory", 01777, 0, true},
                        {"another user's link, private directory", 0755, kOtherUser, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    fs::create_directory(Path("shared"));
    ASSERT_EQ(chmod(Path("shared").c_str(), c.dir_mode), 0);
    fs::create_directory(Path("private"));
    Put("private/Home.txt", "private");
    Put("secret.txt", "secret");
    const std::string link = Path("shared/reports");
    fs::create_symlink(Path("private"), link);
    ASSERT_EQ(lchown(link.c_str(), c.link_owner, c.link_owner), 0);

    DirectoryFiles files(Path("shared"));
    const std::string refusal = "reports is a link owned by another user in a shared directory";
    for (const std::string name : {"reports/Home.txt", "reports/../secret.txt"}) {
      SCOPED_TRACE(name);
      const std::string before = name == "reports/Home.txt" ? "private" : "secret";
      EXPECT_EQ(files.ReadAll(name), c.followed ? std::optional<std::string>(before) : std::nullopt);
      const FileLook look = files.Look(name);
      EXPECT_EQ(look.state, c.followed ? FileLook::State::kFound : FileLook::State::kUnreadable);
      if (!c.followed) {
        EXPECT_EQ(look.error, refusal);
      }
      const WriteResult result = files.WriteAtomic(name, "new");
      EXPECT_EQ(result.ok, c.followed) << result.error;
      if (!c.followed) {
        EXPECT_EQ(result.error, refusal);
      }
    }
    const WriteResult created = files.CreateNew("reports/Home-rescue.txt", "rescued");
    EXPECT_EQ(created.ok, c.followed) << created.error;
    EXPECT_EQ(Get("private/Home.txt"), c.followed ? "new" : "private");
    EXPECT_EQ(Get("secret.txt"), c.followed ? "new" : "secret");
    EXPECT_EQ(Names("private"), c.followed ? (std::vector<std::string>{"Home-rescue.txt", "Home.txt"})
                                           : std::vector<std::string>{"Home.txt"});
  }
}

// In a shared directory another user's file (not the directory owner's) is never written,
// whatever its mode, whether it would be replaced or, having other links, rewritten in place;
// the user's own file, the directory owner's, and any file outside a shared directory are.
TEST_F(FileSafetyTest, OtherUsersFilesInSharedDirectoriesAreNeverWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "files owned by another user need root";
  struct Case {
    const char* what;
    mode_t dir_mode;
    uid_t dir_owner;
    uid_t file_owner;
    bool hard_linked;
    bool written;
  };
  const Case cases[] = {
      {"another user's file, shared directory", 01777, 0, kOtherUser, false, false},
      {"another user's file with a second link", 01777, 0, kOtherUser, true, false},
      {"own file, shared directory", 01777, 0, 0, false, true},
      {"the directory owner's file", 01777, kOtherUser, kOtherUser, false, true},
      {"another user's file, not sticky", 0777, 0, kOtherUser, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    fs::create_directory(Path("shared"));
    ASSERT_EQ(chmod(Path("shared").c_str(), c.dir_mode), 0);
    ASSERT_EQ(chown(Path("shared").c_str(), c.dir_owner, c.dir_owner), 0);
    Put("shared/Budget.txt", "planted");
    ASSERT_EQ(chmod(Path("shared/Budget.txt").c_str(), 0666), 0);
    ASSERT_EQ(chown(Path("shared/Budget.txt").c_str(), c.file_owner, c.file_owner), 0);
    if (c.hard_linked) fs::create_hard_link(Path("shared/Budget.txt"), Path("shared/copy"));

    DirectoryFiles files(Path("shared"));
    const WriteResult result = files.WriteAtomic("budget.TXT", "the budget");
    EXPECT_EQ(result.ok, c.written) << result.error;
    EXPECT_EQ(Get("shared/Budget.txt"), c.written ? "the budget" : "planted");
    if (!c.written) {
      EXPECT_EQ(result.error, "Budget.txt belongs to another user in a shared directory");
      struct stat st {};
      ASSERT_EQ(stat(Path("shared/Budget.txt").c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, c.file_owner);
    }
    for (const std::string& left : Names("shared")) EXPECT_NE(left.front(), '.') << left;
  }
}

// Files that play the other program at the moment the new content is about to be swapped in.
class RacedFiles : public DirectoryFiles {
 public:
  using DirectoryFiles::DirectoryFiles;
  std::function<void(const std::string&)> racer;

 protected:
  void BeforeSwap(const std::string& target) override {
    if (racer) std::exchange(racer, nullptr)(target);
  }
};

// A save that expects the file it noted replaces it only if that file is still there when
// the new one is swapped in: a change before the save, or one landing while it writes (an
// edit in place or a replacement), leaves the other program's file whole and says changed,
// with what is there now; the stamp of a file written is the file's own.
TEST_F(FileSafetyTest, ReplacementExpectingAStampNeverTakesAnotherProgramsChange) {
  enum class Change { kNone, kBefore, kEditWhileSaving, kReplaceWhileSaving, kGoneBefore,
                      kGoneWhileSaving, kAppearsWhileSaving };
  struct Case {
    const char* what;
    Change change;
    bool hard_linked;
    bool written;
  };
  const Case cases[] = {
      {"unchanged", Change::kNone, false, true},
      {"changed before", Change::kBefore, false, false},
      {"edited in place while saving", Change::kEditWhileSaving, false, false},
      {"replaced while saving", Change::kReplaceWhileSaving, false, false},
      {"gone before: nothing to lose", Change::kGoneBefore, false, true},
      {"gone while saving", Change::kGoneWhileSaving, false, true},
      {"gone, then another appears while saving", Change::kAppearsWhileSaving, false, false},
      {"changed before, rewritten in place", Change::kBefore, true, false},
      {"unchanged, rewritten in place", Change::kNone, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Put("Home.txt", "loaded");
    if (c.hard_linked) fs::create_hard_link(Path("Home.txt"), Path("other-name"));
    RacedFiles files(dir_);
    const FileRead read = files.ReadFile("home.txt", 100);
    ASSERT_EQ(read.state, FileRead::State::kRead);
    const auto theirs = [this](const std::string& target) {
      test::PutFile(Path("theirs.tmp"), "theirs");
      fs::rename(Path("theirs.tmp"), target);
    };
    switch (c.change) {
      case Change::kNone: break;
      case Change::kBefore: Put("Home.txt", "theirs, longer"); break;
      case Change::kEditWhileSaving:
        files.racer = [this](const std::string&) { Put("Home.txt", "theirs, longer"); };
        break;
      case Change::kReplaceWhileSaving: files.racer = theirs; break;
      case Change::kGoneBefore: fs::remove(Path("Home.txt")); break;
      case Change::kGoneWhileSaving:
        files.racer = [this](const std::string&) { fs::remove(Path("Home.txt")); };
        break;
      case Change::kAppearsWhileSaving:
        fs::remove(Path("Home.txt"));
        files.racer = theirs;
        break;
    }
    const WriteResult result = files.ReplaceFile("Home.txt", "mine", read.stamp);
    EXPECT_EQ(result.ok, c.written) << result.error;
    EXPECT_EQ(result.changed, !c.written);
    const FileLook now = files.Look("Home.txt");
    ASSERT_EQ(now.state, FileLook::State::kFound);
    if (c.written) {
      EXPECT_EQ(Get("Home.txt"), "mine");
      EXPECT_EQ(result.stamp, now.stamp) << "the stamp of the file written";
    } else {
      EXPECT_NE(Get("Home.txt"), "mine");
      EXPECT_EQ(result.file, "Home.txt");
      EXPECT_EQ(result.stamp, now.stamp) << "what is there now";
    }
    for (const std::string& left : Names()) EXPECT_NE(left.front(), '.') << left;
  }
}

// The handler writes the latest kept bytes to the first free name, going past a taken one
// (in any letter case) and past a directory that cannot take it; cleared, it writes nothing.
TEST_F(FileSafetyTest, CrashCopyWritesTheLatestBytesToAFreeName) {
  fs::create_symlink(Path("made-by-link"), Path("Home-rescue.txt"));
  CrashRescue copy;
  char written[PATH_MAX];
  EXPECT_FALSE(copy.WriteFromHandler(written, sizeof written));
  const std::vector<std::string> stems{Path("missing/Home-rescue"), Path("Home-rescue")};
  copy.Keep("first", stems, ".txt");
  copy.Keep("second", stems, ".txt");
  ASSERT_TRUE(copy.WriteFromHandler(written, sizeof written));
  EXPECT_EQ(std::string(written), Path("Home-rescue2.txt"));
  EXPECT_EQ(Get("Home-rescue2.txt"), "second");
  EXPECT_FALSE(fs::exists(Path("made-by-link")));
  // A name taken in another letter case is taken too.
  Put("HOME-RESCUE3.TXT", "another file");
  ASSERT_TRUE(copy.WriteFromHandler(written, sizeof written));
  EXPECT_EQ(std::string(written), Path("Home-rescue4.txt"));

  copy.Clear();
  EXPECT_FALSE(copy.WriteFromHandler(written, sizeof written));
  EXPECT_EQ(Names(), (std::vector<std::string>{"HOME-RESCUE3.TXT", "Home-rescue.txt",
                                               "Home-rescue2.txt", "Home-rescue4.txt"}));
}

// A companion (the import journal) goes beside the rescue file under its own extension, as a
// new file only: one already there is left as it is, and the rescue stands without it.
TEST_F(FileSafetyTest, CrashCopyWritesItsCompanionBesideItAsANewFile) {
  CrashRescue copy;
  char written[PATH_MAX];
  copy.Keep("sheet", {Path("Home-rescue")}, ".txt", "journal", ".jnl");
  ASSERT_TRUE(copy.WriteFromHandler(written, sizeof written));
  EXPECT_EQ(Get("Home-rescue.txt"), "sheet");
  EXPECT_EQ(Get("Home-rescue.jnl"), "journal");
  Put("Home-rescue2.jnl", "older");
  ASSERT_TRUE(copy.WriteFromHandler(written, sizeof written));
  EXPECT_EQ(std::string(written), Path("Home-rescue2.txt"));
  EXPECT_EQ(Get("Home-rescue2.jnl"), "older");
  copy.Keep("sheet only", {Path("Home-rescue")}, ".txt");
  ASSERT_TRUE(copy.WriteFromHandler(written, sizeof written));
  EXPECT_FALSE(fs::exists(Path("Home-rescue3.jnl")));
}

// "" for the first, the number from the second on; a name that does not fit is refused.
TEST(RescueNameTest, NumberFromTwoAndRoomChecked) {
  char out[17];  // "a-rescue9999.txt" and its zero byte
  ASSERT_TRUE(FormatRescueName(out, sizeof out, "a-rescue", 1, ".txt"));
  EXPECT_STREQ(out, "a-rescue.txt");
  ASSERT_TRUE(FormatRescueName(out, sizeof out, "a-rescue", 9999, ".txt"));
  EXPECT_STREQ(out, "a-rescue9999.txt");
  EXPECT_FALSE(FormatRescueName(out, sizeof out, "ab-rescue", 9999, ".txt"));
}

}  // namespace
}  // namespace fundlark
