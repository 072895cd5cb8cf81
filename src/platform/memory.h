#pragma once
// The process's allocator around start-up. Start-up makes and drops hundreds of megabytes on
// several threads (the pack and its decoded images, the city's vertex lists, the shader
// compilers); without care the allocator keeps that memory for the rest of the run.

// Before start-up: memory freed at the end of a heap goes back to the system, and the largest
// blocks get memory of their own, returned when they are freed.
void memoryReturnLargeBlocks();
// After start-up: hands back to the system what the allocator holds free.
void memoryReleaseFreed();
// From now on, what a frame frees stays for the next frame instead of going back to the system.
void memoryKeepFrameBlocks();
