#pragma once
// Number formats of the game's texts. Rounding is to the nearest, halves away from zero, on the
// number's exact decimal value (as the texts of coins, speeds and timers expect).

#include <string>

namespace engine::ui::format {

/// A whole number in decimal: 1234, -5.
std::string integer(long long value);
/// Fixed decimals: fixed(3.14159, 2) == "3.14", fixed(2.5, 0) == "3".
std::string fixed(double value, int decimals);
/// At most one decimal, no zero decimal and no lone leading zero ("#.#"): 16.66 -> "16.7",
/// 16.0 -> "16", 0.5 -> ".5", 0 -> "".
std::string optional_decimal(double value);
/// Thousands separated by commas, zero as an empty text ("###,###,###,###"): 1234567 ->
/// "1,234,567", 0 -> "".
std::string grouped(long long value);
/// At least two digits with leading zeros: 5 -> "05", 123 -> "123", -3 -> "-03".
std::string two_digits(long long value);
/// A clock of whole seconds: minutes and seconds (truncated toward zero), each at least two
/// digits, joined by ":": 75 -> "01:15", 6000 -> "100:00".
std::string clock(long long seconds);
/// A whole percentage: 6 -> "6%".
std::string percent(long long value);

}  // namespace engine::ui::format
