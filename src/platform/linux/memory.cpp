// glibc's allocator: a fixed mapping threshold, and trimming every arena.

#include <malloc.h>

#include "platform/memory.h"

namespace {

// Decoded images, mip levels and vertex lists are far above this; the per-frame work below it.
constexpr int ownMappingBytes = 256 * 1024;

}  // namespace

void memoryReturnLargeBlocks() {
  // Setting the threshold also stops glibc from raising it after each freed large block, which
  // would put the following images and lists into the heaps, where they stay once freed.
  mallopt(M_MMAP_THRESHOLD, ownMappingBytes);
}

void memoryReleaseFreed() { malloc_trim(0); }
