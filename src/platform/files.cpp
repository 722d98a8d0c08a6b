// The real file services on one directory: names matched without regard to letter case,
// whole-file reads, and replacement through a synced temporary file so that a failed save
// never leaves a worksheet half written.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fundlark {

namespace {

// A name split into the directory that holds it and its final component.
struct SplitName {
  std::string directory;
  std::string base;
};

// The directory and final component of a name relative to the service's directory; an
// absolute name stands on its own. The base is empty when the name ends in a slash.
SplitName Split(const std::string& root, const std::string& name) {
  std::string full = name.front() == '/' ? name : root + "/" + name;
  auto slash = full.rfind('/');
  SplitName split{full.substr(0, slash), full.substr(slash + 1)};
  if (split.directory.empty()) split.directory = "/";
  return split;
}

// Why a name cannot be used at all (an errno value), or 0.
int NameProblem(const std::string& root, const std::string& name) {
  if (name.empty()) return ENOENT;
  // A zero byte would silently cut the name short and reach another file.
  if (name.find('\0') != std::string::npos) return EINVAL;
  if (name.size() >= PATH_MAX || root.size() + 1 + name.size() >= PATH_MAX) return ENAMETOOLONG;
  std::string base = name.substr(name.rfind('/') + 1);
  if (base.empty()) return EISDIR;
  if (base.size() > NAME_MAX) return ENAMETOOLONG;
  return 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entries of a directory (without "." and ".."), sorted so that the choice among
// names differing only in case is the same on every run.
std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// The byte with an ASCII capital letter made small; every other byte as it is.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the two names differ at most in the letter case of ASCII letters.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

// The path of the regular file the name stands for: the exact name when it is one, else
// the smallest entry in byte order (the entries come sorted) equal to it but for the case of
// ASCII letters; empty when there is none. Reads and writes both take this one, so a name
// never reaches two files.
std::string FindRegularFile(const SplitName& split) {
  std::string exact = split.directory + "/" + split.base;
  if (IsRegularFile(exact)) return exact;
  for (const std::string& entry : Entries(split.directory)) {
    if (!SameLetters(entry, split.base)) continue;
    std::string path = split.directory + "/" + entry;
    if (IsRegularFile(path)) return path;
  }
  return "";
}

// Where a write to the path really lands: a symbolic link is followed to its target, so
// the link stays and the file it names is replaced.
std::string WriteTarget(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  if (char* resolved = realpath(path.c_str(), nullptr)) {
    std::string target(resolved);
    std::free(resolved);
    return target;
  }
  // A link to a file not made yet: the file is created where the link points.
  std::vector<char> link(PATH_MAX + 1);
  ssize_t n = readlink(path.c_str(), link.data(), PATH_MAX);
  if (n <= 0) return path;
  std::string target(link.data(), static_cast<std::size_t>(n));
  if (target.front() != '/') target = path.substr(0, path.rfind('/') + 1) + target;
  return target;
}

// The permissions a new file gets: read and write for all, less the process's umask.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Why an existing file may not be replaced (an errno value), or 0: the user cannot write it
// (a read-only file system is named as such, so the user is not sent to change the file's
// permissions in vain), or it carries the owner's read-only mark (which also guards a file
// from a user whom the permission bits do not stop).
int WriteRefusal(const std::string& path, const struct stat& st) {
  if (access(path.c_str(), W_OK) != 0) return errno;
  return (st.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
}

// Writes every byte, going on after short writes and interruptions; errno on failure.
int WriteAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

WriteResult Failure(int error) { return {false, std::strerror(error)}; }

}  // namespace

// Backtracks to the last star on a mismatch: linear in practice, and never worse than the
// product of the two lengths, which the name limit keeps small.
bool NameMatches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool DirectoryFiles::Exists(const std::string& pattern) {
  if (NameProblem(directory_, pattern) != 0) return false;
  SplitName split = Split(directory_, pattern);
  for (const std::string& entry : Entries(split.directory)) {
    if (!NameMatches(split.base, entry)) continue;
    if (IsRegularFile(split.directory + "/" + entry)) return true;
  }
  return false;
}

std::optional<std::string> DirectoryFiles::ReadAll(const std::string& name) {
  if (NameProblem(directory_, name) != 0) return std::nullopt;
  std::string path = FindRegularFile(Split(directory_, name));
  if (path.empty()) return std::nullopt;
  // Non-blocking open, so that something swapped in for the file (a pipe) cannot hang us.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

WriteResult DirectoryFiles::WriteAtomic(const std::string& name, const std::string& bytes) {
  if (int problem = NameProblem(directory_, name)) return Failure(problem);
  SplitName split = Split(directory_, name);
  // An existing file in another letter case keeps its name: no second file appears.
  std::string path = FindRegularFile(split);
  if (path.empty()) path = split.directory + "/" + split.base;
  std::string target = WriteTarget(path);

  struct stat existing {};
  bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Failure(EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return Failure(EINVAL);
  if (exists) {
    if (int refusal = WriteRefusal(target, existing)) return Failure(refusal);
  }
  mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();

  std::string target_dir = target.substr(0, target.rfind('/'));
  if (target_dir.empty()) target_dir = "/";
  // The temporary name stays within the name limit however long the file's own name is.
  std::string temp =
      target_dir + "/." + target.substr(target.rfind('/') + 1).substr(0, NAME_MAX - 16) + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Failure(errno);

  int error = WriteAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && exists) {
    // Keeping the owner and group is only possible for some users; the data matters more.
    [[maybe_unused]] int kept_owner = fchown(fd, existing.st_uid, existing.st_gid);
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp.c_str());
    return Failure(error);
  }
  // The rename reaches the disk with the directory; a file system that cannot sync a
  // directory has still replaced the file whole.
  int dir_fd = open(target_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    fsync(dir_fd);
    close(dir_fd);
  }
  return {};
}

}  // namespace fundlark
