#pragma once

#include <malloc.h>

namespace benchmarks {

/// The bytes that the allocator has handed out and not got back.
inline double heapInUse() {
  auto const heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

}  // namespace benchmarks
