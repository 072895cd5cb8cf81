#pragma once
// Work started on a thread of its own, for the start-up steps that need not wait for each other.

#include <future>
#include <system_error>

// Runs `work` on a new thread; where no thread is to be had, it runs when its result is asked for.
// Either way the future's get() gives the result or rethrows the work's exception, and destroying
// the future waits for a running thread.
template <typename Work>
auto startInBackground(Work work) -> std::future<decltype(work())> {
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, work);
  }
}
