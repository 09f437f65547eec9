/*
 * Reports a failed check on stderr, then kills the process.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzInput.h"

namespace korvane::fuzz {

void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz check failed: %s\n", What.c_str());
  // Never returns, as [[noreturn]] demands.
  std::abort();
}

}  // namespace korvane::fuzz
