// The terminal description probe. term.h defines a macro for every capability name, so it
// is kept to this file.
#include "platform/terminfo_probe.h"

#include <curses.h>
#include <term.h>

namespace fundlark {

bool TerminalDescriptionUsable(const std::string& name, int fd) {
  if (name.empty()) return false;
  TERMINAL* saved = cur_term;
  int status = 0;
  if (setupterm(name.c_str(), fd, &status) != OK) {
    set_curterm(saved);
    return false;
  }
  const char* cup = tigetstr("cup");
  const bool usable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  TERMINAL* probe = set_curterm(saved);
  del_curterm(probe);
  return usable;
}

}  // namespace fundlark
