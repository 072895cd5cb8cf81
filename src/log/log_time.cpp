/*
 * Reads the clock once and copies the local hour, minute and second out of localtime's shared
 * storage, giving nothing when either step fails.
 */
#include "log/log_time.h"

#include <ctime>

std::optional<LocalClockTime> localClockTime() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (now == static_cast<std::time_t>(-1) || local == nullptr) return std::nullopt;
  return LocalClockTime{static_cast<unsigned>(local->tm_hour), static_cast<unsigned>(local->tm_min),
                        static_cast<unsigned>(local->tm_sec)};
}
