#pragma once

#include <cstdio>
#include <cstdlib>

/// Ends the run with a finding unless the claim holds.
inline void require(bool holds, char const* claim) {
  if (holds) return;
  std::fprintf(stderr, "Not true: %s\n", claim);
  std::abort();
}
