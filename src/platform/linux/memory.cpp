// glibc's allocator: fixed thresholds, and trimming every arena.

#include <malloc.h>

#include "platform/memory.h"

namespace {

// The pack, the sky and the largest images and vertex lists are at least this big.
constexpr int ownMappingBytes = 16 * 1024 * 1024;
// More than a frame allocates and frees on the drawing thread: Mesa's software rasteriser bins a
// low-quality frame's triangles in about 64 MB of blocks and frees them when the frame is done.
constexpr int frameBlockBytes = 256 * 1024 * 1024;

}  // namespace

void memoryReturnLargeBlocks() {
  // By default glibc raises its mapping threshold to each large block freed, and with it the
  // free top it keeps in every thread's heap, up to 64 MB each: the decoders' images stayed
  // there. A fixed threshold keeps the tops trimmed at 128 KB. Lower thresholds save no more
  // here and map and unmap far more often while start-up's threads run.
  mallopt(M_MMAP_THRESHOLD, ownMappingBytes);
}

void memoryReleaseFreed() { malloc_trim(0); }

// Trimmed at 128 KB, every frame takes its blocks from the system again, page by page and zeroed.
void memoryKeepFrameBlocks() { mallopt(M_TRIM_THRESHOLD, frameBlockBytes); }
