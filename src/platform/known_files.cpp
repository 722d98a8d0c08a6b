// The stamps of the files this program loaded or wrote.
#include "platform/known_files.h"

#include <exception>

namespace fundlark {

namespace {

// The look at a name; a file service that fails counts as finding nothing.
FileLook SafeLook(Files& files, const std::string& name) {
  try {
    return files.Look(name);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// A file that is not there now leaves no stamp: whatever appears later is another's.
void KnownFiles::Note(Files& files, const std::string& name) {
  const FileLook look = SafeLook(files, name);
  if (look.state == FileLook::State::kFound) stamps_[look.name] = look.stamp;
}

// A file that cannot be read now has changed too: its owner took it back.
std::string KnownFiles::ChangedSince(Files& files, const std::string& name) const {
  const FileLook look = SafeLook(files, name);
  if (look.state == FileLook::State::kMissing) return "";
  const auto noted = stamps_.find(look.name);
  if (noted == stamps_.end()) return "";
  if (look.state == FileLook::State::kFound && look.stamp == noted->second) return "";
  return look.name;
}

}  // namespace fundlark
