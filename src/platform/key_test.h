// The key test screen: shows, for each key pressed, the bytes the terminal sent and the PC
// key they decode to; "/" twice ends it.
#pragma once

namespace fundlark {

// Runs the key test on the terminal; returns the exit status.
int RunKeyTest();

}  // namespace fundlark
