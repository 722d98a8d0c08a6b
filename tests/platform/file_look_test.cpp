// The look at a file on a real directory: its spelling on disk, its stamp, and the files
// that are there but cannot be read, seen as an unprivileged user (the tests may run as root,
// whom permissions do not stop).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dir_contents.h"
#include "platform/files.h"
#include "platform/known_files.h"
#include "support/temp_dir.h"
#include "support/users.h"

namespace fundlark {
namespace {

namespace fs = std::filesystem;

using test::kNobody;

// A temporary directory that an unprivileged user owns when the tests run as root.
class FileLookTest : public ::testing::Test {
 protected:
  void SetUp() override { Own(dir_); }

  void Own(const std::string& path) const {
    if (geteuid() == 0) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
  }
  void Put(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
    const std::string path = dir_ + "/" + name;
    test::PutFile(path, bytes);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    Own(path);
  }

  // The look as the unprivileged user, in a child process: state, spelling and reason.
  FileLook LookAsUser(const std::string& dir, const std::string& name) const {
    int pipe_fds[2];
    EXPECT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_fds[0]);
      if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
      const FileLook look = DirectoryFiles(dir).Look(name);
      const std::string out = std::to_string(static_cast<int>(look.state)) + "\n" + look.name +
                              "\n" + look.error;
      if (write(pipe_fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(4);
      _exit(0);
    }
    close(pipe_fds[1]);
    std::string in;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) in.append(buffer, n);
    close(pipe_fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    FileLook look;
    const std::size_t first = in.find('\n');
    const std::size_t second = in.find('\n', first + 1);
    if (first == std::string::npos || second == std::string::npos) return look;
    look.state = static_cast<FileLook::State>(std::stoi(in.substr(0, first)));
    look.name = in.substr(first + 1, second - first - 1);
    look.error = in.substr(second + 1);
    return look;
  }

  test::TempDir temp_;
  std::string dir_ = temp_.path();
};

TEST_F(FileLookTest, FindsTheFileAsSpeltOnDiskOrNothing) {
  Put("Home.txt", "x");
  fs::create_directory(dir_ + "/Dir.txt");
  struct Case {
    std::string name;
    FileLook::State state;
    std::string spelt;
  };
  const Case cases[] = {
      {"Home.txt", FileLook::State::kFound, "Home.txt"},
      {"HOME.TXT", FileLook::State::kFound, "Home.txt"},
      {dir_ + "/home.txt", FileLook::State::kFound, dir_ + "/Home.txt"},
      {"Gone.txt", FileLook::State::kMissing, ""},
      {"Dir.txt", FileLook::State::kMissing, ""},  // a directory is never the file
      {"Ho*.txt", FileLook::State::kMissing, ""},  // no wildcards in a name to read
      {"", FileLook::State::kMissing, ""},
  };
  for (const Case& c : cases) {
    const FileLook look = DirectoryFiles(dir_).Look(c.name);
    EXPECT_EQ(look.state, c.state) << c.name;
    EXPECT_EQ(look.name, c.spelt) << c.name;
  }
}

// An edit in place changes the size or time, a replacement the inode; reading does not.
TEST_F(FileLookTest, StampChangesWithEveryWriteByAnyone) {
  DirectoryFiles files(dir_);
  Put("Home.txt", "first");
  const FileStamp first = files.Look("Home.txt").stamp;
  ASSERT_TRUE(files.ReadAll("Home.txt").has_value());
  EXPECT_EQ(files.Look("home.txt").stamp, first);

  Put("Home.txt", "second, longer");
  const FileStamp edited = files.Look("Home.txt").stamp;
  EXPECT_NE(edited, first);

  ASSERT_TRUE(files.WriteAtomic("Home.txt", "second, longer").ok);  // same size, new inode
  EXPECT_NE(files.Look("Home.txt").stamp, edited);
  EXPECT_NE(files.Look("Home.txt").stamp.inode, edited.inode);
}

// A file that is there but not readable by the user, or whose directory cannot be listed,
// is said to be there with the reason.
TEST_F(FileLookTest, UnreadableFilesAndUnlistableDirectories) {
  Put("Home.txt", "x", 0200);
  Put("Open.txt", "x");
  EXPECT_EQ(LookAsUser(dir_, "Open.txt").state, FileLook::State::kFound);
  const FileLook mode0200 = LookAsUser(dir_, "home.TXT");
  EXPECT_EQ(mode0200.state, FileLook::State::kUnreadable);
  EXPECT_EQ(mode0200.name, "Home.txt");
  EXPECT_EQ(mode0200.error, "Permission denied");

  const std::string locked = dir_ + "/locked";
  fs::create_directory(locked);
  Own(locked);
  Put("locked/Home.txt", "x");
  ASSERT_EQ(chmod(locked.c_str(), 0300), 0);
  const FileLook unlisted = LookAsUser(locked, "Home.txt");
  EXPECT_EQ(unlisted.state, FileLook::State::kUnreadable);
  EXPECT_EQ(unlisted.error, "its directory cannot be listed (Permission denied)");
  EXPECT_EQ(LookAsUser(locked, "Gone.txt").state, FileLook::State::kMissing);
}

// The files noted are their own until another write: only then is one said to be changed.
// What is noted is the stamp the read or the write took from the file itself.
TEST_F(FileLookTest, KnownFilesTellAnotherProgramsChange) {
  DirectoryFiles files(dir_);
  KnownFiles known;
  Put("Home.txt", "mine");
  EXPECT_FALSE(known.ChangedSince(files, "Home.txt")) << "never noted";
  const FileRead read = files.ReadFile("home.txt", 100);
  ASSERT_EQ(read.state, FileRead::State::kRead);
  EXPECT_EQ(read.name, "Home.txt");
  EXPECT_EQ(read.stamp, files.Look("Home.txt").stamp);
  known.Note(read.name, read.stamp);
  EXPECT_FALSE(known.ChangedSince(files, "HOME.txt"));
  EXPECT_EQ(known.Expected("HOME.txt"), read.stamp);
  Put("Home.txt", "theirs, longer");
  const std::optional<FileLook> changed = known.ChangedSince(files, "HOME.txt");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->name, "Home.txt");
  EXPECT_EQ(changed->stamp, files.Look("Home.txt").stamp);

  const WriteResult written = files.WriteAtomic("HOME.TXT", "mine again");
  ASSERT_TRUE(written.ok);
  EXPECT_EQ(written.file, "Home.txt");
  EXPECT_EQ(written.stamp, files.Look("Home.txt").stamp);
  known.Note(written.file, written.stamp);
  EXPECT_FALSE(known.ChangedSince(files, "Home.txt"));
  fs::remove(dir_ + "/Home.txt");
  EXPECT_FALSE(known.ChangedSince(files, "Home.txt")) << "gone: nothing to lose";
}

// A file larger than the reader takes is refused without its bytes; one that fits is read.
TEST_F(FileLookTest, ReadFileKeepsToItsLimit) {
  DirectoryFiles files(dir_);
  Put("Home.txt", std::string(1000, 'x'));
  EXPECT_EQ(files.ReadFile("Home.txt", 1000).bytes.size(), 1000u);
  const FileRead large = files.ReadFile("home.txt", 999);
  EXPECT_EQ(large.state, FileRead::State::kTooLarge);
  EXPECT_EQ(large.name, "Home.txt");
  EXPECT_TRUE(large.bytes.empty());
  EXPECT_EQ(files.ReadFile("Gone.txt", 10).state, FileRead::State::kMissing);
}

}  // namespace
}  // namespace fundlark
