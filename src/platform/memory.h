#pragma once
// The process's allocator around start-up. Start-up makes and drops hundreds of megabytes on
// several threads (the pack and its decoded images, the city's vertex lists, the shader
// compilers); without care the allocator keeps that memory for the rest of the run.

// Before start-up: large blocks get memory of their own from the system, which goes back to it
// when they are freed, instead of settling in the heap of whichever thread freed them.
void memoryReturnLargeBlocks();
// After start-up: hands back to the system what the allocator holds free.
void memoryReleaseFreed();
