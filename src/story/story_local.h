#pragma once
// Inside the story: small rules its files share.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "city/city.h"
#include "story/story.h"

constexpr std::int32_t moneyLimit = 100'000'000;  // euros

// Pays the player, keeping the wallet at or below 100 000 000 €.
inline void addMoney(Progress& progress, std::int32_t euros) {
  progress.money = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{progress.money} + euros, moneyLimit));
}

inline Float3 pointOf(const std::array<float, 3>& point) { return {point[0], point[1], point[2]}; }
