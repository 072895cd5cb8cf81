// The C runtime's heap on Windows.

#include <malloc.h>

#include "platform/memory.h"

// Nothing to set: the Windows heap already takes blocks above about half a megabyte straight
// from virtual memory and releases them when they are freed.
void memoryReturnLargeBlocks() {}

void memoryReleaseFreed() { _heapmin(); }

// The Windows heap keeps freed blocks for reuse already.
void memoryKeepFrameBlocks() {}
