#pragma once
// What every fuzz target shares: the libFuzzer entry point and a check that stops the run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A broken promise of the reader under test: print it and abort, so the fuzzer keeps the input.
inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", promise);
  std::abort();
}

#include <initializer_list>
#include <string_view>

// True when `text` is one of the messages a reader is allowed to fail with.
inline bool oneOf(std::string_view text, std::initializer_list<std::string_view> messages) {
  for (const std::string_view message : messages)
    if (text == message) return true;
  return false;
}
