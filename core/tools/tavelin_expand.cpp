/*
 * Prints a notice to stderr and exits with status 2, taking no arguments.
 */
#include <cstdio>

int main() {
  std::fputs("tavelin-expand: not built yet\n", stderr);
  return 2;
}
