// The directory file services on temporary directories: names in any letter case,
// wildcards, what never counts as a file, and replacement that keeps the old file whole.
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <filesystem>

#include "platform/dir_contents.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace fundlark {
namespace {

namespace fs = std::filesystem;

// Puts a fresh temporary directory behind the tests that use it. The helpers reach files by exact
// name through the plain functions of dir_contents.h, not through DirectoryFiles, so what the
// service reports or writes is checked by independent means. Tests set up files with Put, act
// through a DirectoryFiles on dir_, then compare Get, Names and Mode.
class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // The write's outcome is not reported, and a missing parent directory is not made, so tests
  // create subdirectories before putting files in them.
  void Put(const std::string& name, const std::string& bytes) const { test::PutFile(Path(name), bytes); }
  // A missing file and an empty one both give "", so a test that must tell them apart also looks
  // at Names.
  std::string Get(const std::string& name) const { return test::FileBytes(Path(name)).value_or(""); }
  std::vector<std::string> Names() const { return test::SortedNames(dir_); }
  mode_t Mode(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(stat(Path(name).c_str(), &st), 0);
    // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
    return st.st_mode & 07777;
  }

  // Must stay declared before dir_, whose initializer calls temp_.path(); members are initialized
  // in declaration order.
  test::TempDir temp_;
  std::string dir_ = temp_.path();
};

TEST_F(FilesTest, ExistsMatchesFilesInAnyCaseAndWithWildcards) {
  Put("SprdSH.txt", "x");
  // Brackets in a pattern stand for themselves. Read as a set, "a[1].txt" would match a file
  // a1.txt and miss this one.
  Put("a[1].txt", "x");
  fs::create_directory(Path("2026.txt"));
  fs::create_directory(Path("sub"));
  Put("sub/Inner.cat", "x");
  // A relative link target is resolved from the directory holding the link, so this one leads to
  // the file beside it.
  fs::create_symlink("SprdSH.txt", Path("link.txt"));
  fs::create_symlink("sub", Path("dirlink"));
  fs::create_symlink("missing.txt", Path("dangling.txt"));
  DirectoryFiles files(dir_);

  struct Case {
    std::string pattern;
    bool found;
  };
  // The last three names test limits: one byte more than a name may have, a path of PATH_MAX
  // bytes, and a 12-byte string with a zero byte after "SprdSH.txt". Cut short at that zero, it
  // would wrongly find the existing file.
  const Case cases[] = {
      {"SprdSH.txt", true},     {"sprdsh.txt", true},   {"SPRDSH.TXT", true},
      {"*.TXT", true},          {"sprd??.txt", true},   {"s*h.t?t", true},
      {"sprdsh.tx", false},     {"?sprdsh.txt", false}, {"budget.cat", false},
      {"2026.txt", false},      {"2026.*", false},      {"sub", false},
      {"su?", false},           {"sub/inner.CAT", true}, {"sub/*.cat", true},
      {"missing/x.txt", false}, {"LINK.txt", true},     {"dirlink", false},
      {"dangling.txt", false},  {"a[1].txt", true},     {"a1.txt", false},
      {"", false},              {"sub/", false},
      {std::string(NAME_MAX + 1, 'a'), false},
      {std::string(PATH_MAX, 'a'), false},
      {std::string("SprdSH.txt\0x", 12), false},
  };
  for (const Case& c : cases) EXPECT_EQ(files.Exists(c.pattern), c.found) << c.pattern;
}

TEST_F(FilesTest, ReadAllPrefersTheExactNameThenAnyCase) {
  // The literal is split after \x1a because the "a" and "f" of "after" are hex digits and would
  // join the escape. The bytes number 12: four letters, CR LF, 1Ah and five letters; those after
  // 1Ah must be read too.
  Put("Budget.cat", std::string("Food\r\n\x1a" "after", 12));
  Put("Year.txt", "upper");
  Put("year.txt", "lower");
  fs::create_directory(Path("folder.txt"));
  DirectoryFiles files(dir_);

  EXPECT_EQ(files.ReadAll("budget.CAT"), std::string("Food\r\n\x1a" "after", 12));
  EXPECT_EQ(files.ReadAll("year.txt"), "lower");
  EXPECT_EQ(files.ReadAll("Year.txt"), "upper");
  // "Y" (59h) sorts before "y" (79h), so Year.txt wins when neither spelling is exact.
  EXPECT_EQ(files.ReadAll("YEAR.TXT"), "upper");  // the first in name order
  EXPECT_EQ(files.ReadAll("folder.txt"), std::nullopt);
  EXPECT_EQ(files.ReadAll("none.txt"), std::nullopt);
  EXPECT_EQ(files.ReadAll(""), std::nullopt);
  EXPECT_EQ(files.ReadAll(std::string(NAME_MAX + 1, 'b')), std::nullopt);
  Put("empty.txt", "");
  // An empty file yields an empty string, distinct from the nullopt of a file that is not found.
  EXPECT_EQ(files.ReadAll("EMPTY.txt"), "");
}

TEST_F(FilesTest, WriteReplacesTheFileOfAnyCaseKeepingItsName) {
  // Longer than its replacement, so a write that failed to drop the old tail would show in Get.
  Put("SprdSH.txt", "old contents, longer than the new");
  DirectoryFiles files(dir_);

  WriteResult result = files.WriteAtomic("sprdsh.txt", "new");
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(Names(), std::vector<std::string>{"SprdSH.txt"});
  EXPECT_EQ(Get("SprdSH.txt"), "new");

  // The length 8 is given because the string holds a zero byte, where construction from a bare
  // literal would stop.
  std::string binary("a,b\r\n\0\x1a\xff", 8);
  EXPECT_TRUE(files.WriteAtomic("Home.txt", binary).ok);
  EXPECT_EQ(Get("Home.txt"), binary);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Home.txt", "SprdSH.txt"}));
}

TEST_F(FilesTest, WriteKeepsPermissionsAndNewFilesFollowTheUmask) {
  Put("kept.txt", "old");
  ASSERT_EQ(chmod(Path("kept.txt").c_str(), 0640), 0);
  DirectoryFiles files(dir_);
  EXPECT_TRUE(files.WriteAtomic("KEPT.txt", "new").ok);
  EXPECT_EQ(Mode("kept.txt"), 0640u);

  // The umask belongs to the whole process, so it is put back before the result is checked. With
  // 027, the usual 0666 for a new file becomes 0640.
  mode_t old_mask = umask(027);
  WriteResult result = files.WriteAtomic("fresh.txt", "x");
  umask(old_mask);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(Mode("fresh.txt"), 0640u);
}

TEST_F(FilesTest, WriteGoesThroughASymbolicLink) {
  fs::create_directory(Path("real"));
  Put("real/Data.txt", "old");
  fs::create_symlink("real/Data.txt", Path("Link.txt"));
  // The link dangles until the second write, which must create real/New.txt and leave the link a
  // link.
  fs::create_symlink("real/New.txt", Path("pending.txt"));
  DirectoryFiles files(dir_);

  EXPECT_TRUE(files.WriteAtomic("link.TXT", "through").ok);
  EXPECT_TRUE(fs::is_symlink(Path("Link.txt")));
  EXPECT_EQ(Get("real/Data.txt"), "through");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Link.txt", "pending.txt", "real"}));

  EXPECT_TRUE(files.WriteAtomic("pending.txt", "made").ok);
  EXPECT_TRUE(fs::is_symlink(Path("pending.txt")));
  EXPECT_EQ(Get("real/New.txt"), "made");
}

// Renaming a new file over an old one needs rights on the directory, not on the file, so the
// file's own read-only mode has to be respected separately.
TEST_F(FilesTest, ReadOnlyFileIsRefusedAndUntouched) {
  Put("Locked.txt", "precious");
  ASSERT_EQ(chmod(Path("Locked.txt").c_str(), 0444), 0);
  DirectoryFiles files(dir_);

  WriteResult result = files.WriteAtomic("locked.txt", "overwrite");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "Permission denied");
  EXPECT_EQ(Get("Locked.txt"), "precious");
  EXPECT_EQ(Mode("Locked.txt"), 0444u);
  EXPECT_EQ(Names(), std::vector<std::string>{"Locked.txt"});
}

TEST_F(FilesTest, UnusableNamesAndPlacesFailWithAReason) {
  fs::create_directory(Path("taken.txt"));
  DirectoryFiles files(dir_);
  DirectoryFiles nowhere(dir_ + "/no/such/dir");

  for (auto [service, name] : {std::pair{&files, std::string("")},
                               std::pair{&files, std::string("taken.txt")},
                               std::pair{&files, std::string("sub/")},
                               std::pair{&files, std::string(NAME_MAX + 1, 'c')},
                               std::pair{&files, std::string("missing/a.txt")},
                               std::pair{&files, std::string("taken.txt\0x", 11)},
                               std::pair{&nowhere, std::string("a.txt")}}) {
    WriteResult result = service->WriteAtomic(name, "bytes");
    EXPECT_FALSE(result.ok) << name;
    EXPECT_FALSE(result.error.empty()) << name;
  }
  EXPECT_EQ(nowhere.WriteAtomic("a.txt", "x").error, "No such file or directory");
  EXPECT_FALSE(nowhere.Exists("a.txt"));
  // Only the directory made at the start is left: the failed writes added neither a file nor a
  // temporary one.
  EXPECT_EQ(Names(), std::vector<std::string>{"taken.txt"});

  // The longest name the file system allows can still be replaced through a temporary file.
  std::string longest(NAME_MAX, 'L');
  // The first write creates the file and the second replaces it. A temporary name made by
  // lengthening this one would exceed NAME_MAX.
  EXPECT_TRUE(files.WriteAtomic(longest, "1").ok);
  EXPECT_TRUE(files.WriteAtomic(longest, "2").ok);
  EXPECT_EQ(Get(longest), "2");
}

// A write that fails part-way (here the file-size limit, standing in for a full disk)
// leaves the old file exactly as it was and no temporary file behind.
TEST_F(FilesTest, FailedWriteLeavesTheOldFileWhole) {
  Put("SprdSH.txt", "old and whole");
  DirectoryFiles files(dir_);

  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
  // error the service can report.
  sigaction(SIGXFSZ, &ignore, &saved);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Just the soft limit is lowered, so the old value can be restored without privilege. The
  // 4096-byte write crosses 16 bytes, while the old file was put in place before the limit
  // applied.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  WriteResult result = files.WriteAtomic("sprdsh.txt", std::string(4096, 'n'));
  // Limit and signal action are process-wide, so both are restored before the expectations run.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &saved, nullptr);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "File too large");
  EXPECT_EQ(Get("SprdSH.txt"), "old and whole");
  EXPECT_EQ(Names(), std::vector<std::string>{"SprdSH.txt"});
}

// One name, one file, whether read, tested or written: the exact spelling when it exists,
// else the smallest spelling in byte order that differs only in the case of ASCII letters;
// a write replaces that very file and never adds a second spelling. The locale's own case
// rules take no part, so the test runs in a UTF-8 locale, whose rules fold more letters.
TEST_F(FilesTest, OneFileForEveryName) {
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  struct RestoreLocale {
    // Runs on an early return from a failed ASSERT as well, so later tests do not inherit the
    // UTF-8 locale.
    ~RestoreLocale() { setlocale(LC_ALL, "C"); }
  } restore;
  struct Case {
    const char* what;
    std::vector<std::string> present;  // each holds its own name as its bytes
    std::string name;
    std::string chosen;  // empty: no file; a write makes one under the name as given
    // The character set file names are taken to be in; it decides which code page 437 spelling
    // also answers. Under kUtf8, "CAF\xc3\xa9.txt" has the second form "CAF\x82.txt", which finds
    // "Caf\x82.txt" once ASCII case is folded.
    Charset charset = Charset::kAscii;
  };
  const Case cases[] = {
      {"exact spelling", {"SprdSH.txt", "sprdsh.txt"}, "sprdsh.txt", "sprdsh.txt"},
      {"the other exact spelling", {"SprdSH.txt", "sprdsh.txt"}, "SprdSH.txt", "SprdSH.txt"},
      {"no exact one: the smallest", {"sprdsh.txt", "SprdSH.txt"}, "SPRDSH.txt", "SprdSH.txt"},
      {"three spellings", {"budget.cat", "budget.CAT", "BUDGET.Cat"}, "Budget.cat", "BUDGET.Cat"},
      {"ASCII letters fold", {"caf\xc3\xa9.txt"}, "CAF\xc3\xa9.TXT", "caf\xc3\xa9.txt"},
      {"other letters do not", {"caf\xc3\xa9.txt"}, "caf\xc3\x89.txt", ""},
      {"bytes that are no text", {"Caf\x82.txt"}, "CAF\x82.TXT", "Caf\x82.txt"},
      {"none", {"other.txt"}, "New.txt", ""},
      // With UTF-8 names, a name typed before names followed the locale still answers.
      {"code page 437 spelling", {"Caf\x82.txt"}, "CAF\xc3\xa9.txt", "Caf\x82.txt",
       Charset::kUtf8},
      {"UTF-8 spelling first", {"Caf\x82.txt", "caf\xc3\xa9.txt"}, "caf\xc3\xa9.txt",
       "caf\xc3\xa9.txt", Charset::kUtf8},
      {"both spellings answer", {"caf\xc3\xa9.txt", "Caf\x82.txt"}, "CAF\xc3\xa9.TXT",
       "Caf\x82.txt", Charset::kUtf8},
      {"not in code page 437 bytes", {"Caf\x82.txt"}, "CAF\x82.txt", "Caf\x82.txt"},
      {"code page 437 spelling, ISO 8859-1 names", {"Caf\x82.txt"}, "caf\xe9.TXT", "Caf\x82.txt",
       Charset::kLatin1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files left from the previous case would compete as spellings, so the directory is emptied
    // and made again under the same path.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    // With its own name as contents, a file read back tells which spelling was chosen.
    for (const std::string& name : c.present) Put(name, name);
    DirectoryFiles files(dir_, c.charset);

    EXPECT_EQ(files.Exists(c.name), !c.chosen.empty());
    if (c.chosen.empty()) {
      EXPECT_EQ(files.ReadAll(c.name), std::nullopt);
    } else {
      EXPECT_EQ(files.ReadAll(c.name), c.chosen);
    }
    // The write comes after Exists and ReadAll, since it changes the contents and may add the file
    // they were to report missing.
    ASSERT_TRUE(files.WriteAtomic(c.name, "new").ok);
    std::vector<std::string> expected = c.present;
    if (c.chosen.empty()) expected.push_back(c.name);
    // Names returns sorted names, so the expected list needs the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
    for (const std::string& name : expected) {
      // One file should hold "new"; the others must still hold their own names, which shows that
      // no other spelling was touched.
      const bool written = name == (c.chosen.empty() ? c.name : c.chosen);
      EXPECT_EQ(Get(name), written ? "new" : name) << name;
    }
  }
}

}  // namespace
}  // namespace fundlark
