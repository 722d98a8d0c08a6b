// Program entry (placeholder until the run loop lands).
#include <cstdio>

int main() {
  std::puts("fundlark");
  return 0;
}
