// The file services' contract kept alike by the directory files and the in-memory files the
// other tests use: which names match, which file a name finds, which file a write replaces.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dir_contents.h"
#include "platform/files.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"

namespace fundlark {
namespace {

// Directory files on a fresh temporary directory, with the exact-name access a test needs.
class OnDisk {
 public:
  Files& files() { return files_; }
  void Put(const std::string& name, const std::string& bytes) { test::PutFile(dir_.File(name), bytes); }
  // A missing file and an empty one both come back as "", so a test that must tell them apart has
  // to check Names() as well.
  std::string Get(const std::string& name) const { return test::FileBytes(dir_.File(name)).value_or(""); }
  std::vector<std::string> Names() const { return test::SortedNames(dir_.path()); }

 private:
  test::TempDir dir_;
  // Built from dir_.path(), so it must stay declared after dir_: members are initialised in the
  // order they are declared.
  DirectoryFiles files_{dir_.path()};
};

// The in-memory files with the same access.
class InMemory {
 public:
  Files& files() { return files_; }
  void Put(const std::string& name, const std::string& bytes) { files_.Put(name, bytes); }
  std::string Get(const std::string& name) const { return files_.Get(name).value_or(""); }
  std::vector<std::string> Names() const { return files_.Names(); }

 private:
  test::MemoryFiles files_;
};

// Place must be default-constructible and offer files(), Put, Get and Names. GoogleTest builds a
// new fixture for each test, so no test sees another's files.
template <typename Place>
class FilesContractTest : public ::testing::Test {
 protected:
  Place place;
};

using Places = ::testing::Types<OnDisk, InMemory>;
// Each test below runs once per type in Places. The fixture is a dependent base class there, which
// is why its member must be reached as this->place.
TYPED_TEST_SUITE(FilesContractTest, Places);

TYPED_TEST(FilesContractTest, ExistsMatchesAnyLetterCaseAndWildcards) {
  this->place.Put("SprdSH.txt", "x");
  this->place.Put("budget.CAT", "x");
  const struct {
    const char* pattern;
    bool found;
  } cases[] = {
      {"SprdSH.txt", true},  {"sprdsh.txt", true},  {"*.cat", true},       {"Sprd??.TXT", true},
      {"s*h.t?t", true},     {"*", true},           {"sprdsh.tx", false},  {"?sprdsh.txt", false},
      {"missing.txt", false}, {"", false},
  };
  // The whole name must match: "s*h.t?t" finds SprdSH.txt with * taking "prdS" and ? taking "x",
  // while "?sprdsh.txt" fails because ? needs a character of its own.
  for (const auto& c : cases) {
    EXPECT_EQ(this->place.files().Exists(c.pattern), c.found) << c.pattern;
  }
}

TYPED_TEST(FilesContractTest, MatchingListsEveryFileThePatternFindsInByteOrder) {
  this->place.Put("March.csv", "x");
  this->place.Put("mars.qif", "x");
  this->place.Put("april.csv", "x");
  EXPECT_EQ(this->place.files().Matching("mar*"), (std::vector<std::string>{"March.csv", "mars.qif"}));
  // Order goes by byte, not by alphabet: "M" (4Dh) sorts before "a" (61h), so March.csv precedes
  // april.csv.
  EXPECT_EQ(this->place.files().Matching("*.CSV"), (std::vector<std::string>{"March.csv", "april.csv"}));
  EXPECT_TRUE(this->place.files().Matching("may*").empty());
  EXPECT_TRUE(this->place.files().Matching("").empty());
}

TYPED_TEST(FilesContractTest, ReadFindsTheExactNameElseTheSmallestSpelling) {
  // These three are separate files only where the file system tells letter case apart; otherwise
  // each Put would overwrite the last.
  this->place.Put("home.txt", "lower");
  this->place.Put("Home.txt", "mixed");
  this->place.Put("HOME.TXT", "capitals");
  Files& files = this->place.files();
  EXPECT_EQ(files.ReadAll("Home.txt"), "mixed");
  // HOME.TXT sorts before this name, so "lower" shows that an exact match wins over byte order.
  EXPECT_EQ(files.ReadAll("home.txt"), "lower");
  EXPECT_EQ(files.ReadAll("hOmE.tXt"), "capitals");  // "HOME.TXT" is first in byte order
  EXPECT_EQ(files.ReadAll("other.txt"), std::nullopt);
}

TYPED_TEST(FilesContractTest, WriteReplacesTheFileTheNameFinds) {
  this->place.Put("Budget.CAT", "old");
  Files& files = this->place.files();
  EXPECT_TRUE(files.WriteAtomic("budget.cat", "new").ok);
  EXPECT_TRUE(files.WriteAtomic("Fresh.txt", "made").ok);
  // Exactly two names prove that the first write made no second file "budget.cat", kept the
  // spelling already there and left no temporary file.
  EXPECT_EQ(this->place.Names(), (std::vector<std::string>{"Budget.CAT", "Fresh.txt"}));
  EXPECT_EQ(this->place.Get("Budget.CAT"), "new");
  EXPECT_EQ(this->place.Get("Fresh.txt"), "made");
}

}  // namespace
}  // namespace fundlark
