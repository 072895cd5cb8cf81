// Decimal integers as text, two digits at a time from a table of the 100 pairs (the interface
// writes a few dozen numbers every frame).

#include <array>

#include "text/utf.h"

namespace {

constexpr std::array<char16_t, 200> digitPairs = [] {
  std::array<char16_t, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
    pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
  }
  return pairs;
}();

// Writes the digits of magnitude backwards from end; returns the first written position.
char16_t* writeDigits(std::uint64_t magnitude, char16_t* end) {
  while (magnitude >= 100) {
    const auto pair = static_cast<std::size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    *--end = digitPairs[pair + 1];
    *--end = digitPairs[pair];
  }
  if (magnitude >= 10) {
    const auto pair = static_cast<std::size_t>(magnitude) * 2;
    *--end = digitPairs[pair + 1];
    *--end = digitPairs[pair];
  } else {
    *--end = static_cast<char16_t>(u'0' + magnitude);
  }
  return end;
}

}  // namespace

std::u16string decimalText(std::int64_t value) {
  std::array<char16_t, 20> buffer{};
  // The magnitude as unsigned, so that the smallest value has one too.
  const auto magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char16_t* first = writeDigits(magnitude, buffer.data() + buffer.size());
  if (value < 0) *--first = u'-';
  return {first, buffer.data() + buffer.size()};
}

std::u16string decimalText(std::uint64_t value) {
  std::array<char16_t, 20> buffer{};
  char16_t* first = writeDigits(value, buffer.data() + buffer.size());
  return {first, buffer.data() + buffer.size()};
}
