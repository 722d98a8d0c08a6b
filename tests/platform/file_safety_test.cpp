// Writes that must not reach what they should not: new files that never replace or follow
// anything, links in shared directories under the kernel's own rule, and the crash
// handler's rescue copy.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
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

// The handler writes the latest kept bytes to the first free name, going past a taken one
// and past a directory that cannot take it; cleared, it writes nothing.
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
  ASSERT_TRUE(copy.WriteFromHandler(written, sizeof written));
  EXPECT_EQ(std::string(written), Path("Home-rescue3.txt"));

  copy.Clear();
  EXPECT_FALSE(copy.WriteFromHandler(written, sizeof written));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Home-rescue.txt", "Home-rescue2.txt",
                                               "Home-rescue3.txt"}));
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
