// Placeholder until the run loop lands.
namespace fundlark {
int RunLoopPlaceholder() { return 0; }
}  // namespace fundlark
