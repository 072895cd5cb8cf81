#pragma once
// Local wall-clock time for log lines (internal to the log).

#include <optional>

struct LocalClockTime {
  unsigned hours = 0, minutes = 0, seconds = 0;
};

std::optional<LocalClockTime> localClockTime();
