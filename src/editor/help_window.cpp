// Placeholder until the help window lands.
#include "editor/help_window.h"

namespace fundlark {
void ShowHelp(EditorSession&) {}
}  // namespace fundlark
