// The crash handler's rescue copy: updated by the program, written by the handler with
// system calls only.
#include "platform/crash_rescue.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/ascii_case.h"

namespace fundlark {

namespace {

// The copy a crash handler reaches; set while a CrashRescue lives.
std::atomic<const CrashRescue*> current_copy{nullptr};

// Appends text to out at *at, false when it does not fit (with the closing zero byte).
bool Append(char* out, std::size_t capacity, std::size_t* at, const char* text, std::size_t length) {
  if (*at + length + 1 > capacity) return false;
  std::memcpy(out + *at, text, length);
  *at += length;
  out[*at] = '\0';
  return true;
}

// Writes every byte, going on after interruptions; false on any failure.
bool WriteEvery(int fd, const char* data, std::size_t left) {
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// True when the path's directory holds an entry of the path's name in another letter case
// (or that very name): a rescue file there would be a second spelling of a taken name. Read
// with getdents64 into a buffer on the stack, since a crash handler may not allocate.
bool TakenInAnyCase(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const std::string_view base = slash != nullptr ? slash + 1 : path;
  char directory[PATH_MAX];
  if (slash == nullptr) {
    directory[0] = '.';
    directory[1] = '\0';
  } else {
    const std::size_t length = slash == path ? 1 : static_cast<std::size_t>(slash - path);
    std::memcpy(directory, path, length);
    directory[length] = '\0';
  }
  const int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;  // the new file cannot be made there either
  alignas(8) char buffer[4096];
  bool taken = false;
  for (;;) {
    const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (long at = 0; at < got && !taken;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      taken = SameIgnoringAsciiCase(entry->d_name, base);
      at += entry->d_reclen;
    }
    if (taken) break;
  }
  ::close(fd);
  return taken;
}

}  // namespace

bool FormatRescueName(char* out, std::size_t capacity, std::string_view stem, int number,
                      std::string_view extension) {
  std::size_t at = 0;
  if (!Append(out, capacity, &at, stem.data(), stem.size())) return false;
  if (number > 1) {
    char digits[12];
    std::size_t count = 0;
    for (int n = number; n > 0 && count < sizeof digits; n /= 10) {
      digits[sizeof digits - 1 - count++] = static_cast<char>('0' + n % 10);
    }
    if (!Append(out, capacity, &at, digits + sizeof digits - count, count)) return false;
  }
  return Append(out, capacity, &at, extension.data(), extension.size());
}

CrashRescue::CrashRescue(Charset charset) : charset_(charset) { current_copy.store(this); }

CrashRescue::~CrashRescue() {
  const CrashRescue* self = this;
  current_copy.compare_exchange_strong(self, nullptr);
}

void CrashRescue::Keep(std::string_view bytes, const std::vector<std::string>& stems,
                       std::string_view extension, std::string_view companion,
                       std::string_view companion_extension) {
  const int now = current_.load();
  // The slot not in use: a handler reading the current one never sees it change.
  const int next = now == 0 ? 1 : 0;
  Slot& slot = slots_[next];
  slot.bytes.assign(bytes);
  slot.stems = stems;
  slot.extension.assign(extension);
  slot.companion.assign(companion);
  slot.companion_extension.assign(companion_extension);
  current_.store(next);
}

void CrashRescue::Clear() { current_.store(-1); }

// The companion beside the file just written at path: the same name with the companion's
// extension, a new file only; the rescue stands without it when it cannot be written.
void CrashRescue::WriteCompanion(const Slot& slot, const char* path) {
  if (slot.companion.empty()) return;
  const std::size_t length = std::strlen(path);
  const std::size_t base = length - slot.extension.size();
  char companion_path[PATH_MAX];
  if (base + slot.companion_extension.size() + 1 > sizeof companion_path) return;
  std::memcpy(companion_path, path, base);
  std::memcpy(companion_path + base, slot.companion_extension.data(), slot.companion_extension.size());
  companion_path[base + slot.companion_extension.size()] = '\0';
  const int fd = ::open(companion_path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool ok = WriteEvery(fd, slot.companion.data(), slot.companion.size()) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) ::unlink(companion_path);
}

bool CrashRescue::WriteFromHandler(char* written, std::size_t capacity) const {
  const int index = current_.load();
  if (index < 0) return false;
  const Slot& slot = slots_[index];
  char path[PATH_MAX];
  for (const std::string& stem : slot.stems) {
    for (int number = 1; number <= kMaxRescueNumber; ++number) {
      if (!FormatRescueName(path, sizeof path, stem, number, slot.extension)) break;
      // A new file only: an existing name, a dangling link included, is never written, and
      // neither is one another file has in another letter case.
      if (TakenInAnyCase(path)) continue;
      const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) break;  // this directory cannot take it: the next one may
      bool ok = WriteEvery(fd, slot.bytes.data(), slot.bytes.size()) && ::fsync(fd) == 0;
      ok = ::close(fd) == 0 && ok;
      if (!ok) {
        ::unlink(path);
        break;
      }
      std::size_t at = 0;
      if (capacity > 0) written[0] = '\0';
      Append(written, capacity, &at, path, std::strlen(path));
      WriteCompanion(slot, path);
      return true;
    }
  }
  return false;
}

const CrashRescue* CurrentCrashRescue() { return current_copy.load(); }

}  // namespace fundlark
