// The stamps of the files this program loaded or wrote.
#include "platform/known_files.h"

#include "platform/ascii_case.h"

namespace fundlark {

void KnownFiles::Note(const std::string& file, const FileStamp& stamp) { stamps_[file] = stamp; }

// The exact spelling first; another spelling is the same file by the name rule.
std::optional<FileStamp> KnownFiles::Expected(const std::string& name) const {
  if (const auto exact = stamps_.find(name); exact != stamps_.end()) return exact->second;
  for (const auto& [file, stamp] : stamps_) {
    if (SameIgnoringAsciiCase(file, name)) return stamp;
  }
  return std::nullopt;
}

// A file that cannot be read now has changed too: its owner took it back.
std::optional<FileLook> KnownFiles::ChangedSince(Files& files, const std::string& name) const {
  const FileLook look = files.Look(name);
  if (look.state == FileLook::State::kMissing) return std::nullopt;
  const auto noted = stamps_.find(look.name);
  if (noted == stamps_.end()) return std::nullopt;
  if (look.state == FileLook::State::kFound && look.stamp == noted->second) return std::nullopt;
  return look;
}

}  // namespace fundlark
