// Keypad transmit mode from the terminal description, and xterm's "Alt sends Esc" mode.
#include "platform/keyboard_modes.h"

namespace fundlark {

namespace {

// Private mode 1036 (metaSendsEscape): saved, set, and restored to what was saved. A
// terminal that sends Alt as the eighth bit instead gives characters a typed "ä" cannot
// be told from, so the mode is asked for wherever the terminal takes it.
constexpr const char* kSaveAltSendsEsc = "\x1b[?1036s";
constexpr const char* kSetAltSendsEsc = "\x1b[?1036h";
constexpr const char* kRestoreAltSendsEsc = "\x1b[?1036r";

// Whether the terminal is one of xterm's kind, which takes the mode; others may not
// ignore unknown private modes quietly.
bool XtermCompatible(const TerminalDescription& terminal) {
  return terminal.Name().rfind("xterm", 0) == 0;
}

}  // namespace

// Keypad mode first, so that a terminal taking the key strings in its description sends
// them from the first key on.
KeyboardModes KeyboardModesOf(const TerminalDescription& terminal) {
  KeyboardModes modes{terminal.String("smkx"), terminal.String("smkx"), ""};
  if (XtermCompatible(terminal)) {
    modes.enter += kSaveAltSendsEsc;
    modes.enter += kSetAltSendsEsc;
    modes.enter_again += kSetAltSendsEsc;
    modes.leave = kRestoreAltSendsEsc;
  }
  modes.leave += terminal.String("rmkx");
  return modes;
}

}  // namespace fundlark
