/*
 * Turns numbers into display text by working on their decimal digits as strings. fixed() settles
 * NaN, infinities and the sign and leaves the digits to round_digits(), which rounds by hand with
 * a carry; optional_decimal() then trims what fixed() returns. grouped() and two_digits() take the
 * magnitude in unsigned arithmetic and put the sign back last, and clock() joins two results of
 * two_digits().
 */
#include "engine/ui/format.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace engine::ui::format {
namespace {

// The exact decimal expansion of a double (glibc prints every digit), rounded to `decimals`
// digits after the point, halves away from zero. Returns the digits without the sign.
std::string round_digits(double magnitude, int decimals) {
    // The largest double has 309 whole digits, so with the point and 60 decimals it still fits.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.60f", magnitude);
    std::string s(buf);
    const std::size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string frac = s.substr(dot + 1);
    // One digit decides, because the expansion follows the stored value: 1.005 is held as
    // 1.00499..., so two decimals give "1.00", while 0.125 is exact and gives "0.13".
    const bool up = static_cast<std::size_t>(decimals) < frac.size() &&
                    frac[static_cast<std::size_t>(decimals)] >= '5';
    std::string digits = whole + frac.substr(0, static_cast<std::size_t>(decimals));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        // The carry turns trailing nines into zeros. For 9.96 at one decimal, "99" becomes "00",
        // then gets a leading 1: "100", which is split into "10.0".
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    // Counted from the end after the carry, since the carry may have added a whole digit.
    const std::size_t split = digits.size() - static_cast<std::size_t>(decimals);
    if (decimals == 0) return digits;
    return digits.substr(0, split) + "." + digits.substr(split);
}

bool all_zero(std::string_view digits) {
    for (char c : digits)
        if (c != '0' && c != '.') return false;
    return true;
}

}  // namespace

std::string integer(long long value) { return std::to_string(value); }

std::string fixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    // Both special cases must return before round_digits(), which expects a decimal point in the
    // printed text.
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    const std::string digits = round_digits(std::fabs(value), decimals);
    // A value that rounds to zero shows no minus sign.
    return (value < 0 && !all_zero(digits)) ? "-" + digits : digits;
}

std::string optional_decimal(double value) {
    std::string s = fixed(value, 1);
    if (s == "NaN" || s.find("Infinity") != std::string::npos) return s;
    const bool negative = !s.empty() && s[0] == '-';
    // The sign comes off first so that the zero tests below see bare digits: "-0.5" becomes "0.5",
    // then ".5", then "-.5".
    if (negative) s.erase(0, 1);
    // Runs before the test for "0", so that 0.04, rounded to "0.0", becomes "0" and then empty.
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "0") s.clear();
    if (s.size() >= 2 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    return negative && !s.empty() ? "-" + s : s;
}

std::string grouped(long long value) {
    if (value == 0) return "";
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude
    // doesn't fit the signed type.
    const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string two_digits(long long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, value < 0 ? "-%02llu" : "%02llu",
                  value < 0 ? 0ull - static_cast<unsigned long long>(value)
                            : static_cast<unsigned long long>(value));
    return buf;
}

std::string clock(long long seconds) {
    return two_digits(seconds / 60) + ":" + two_digits(seconds % 60);
}

std::string percent(long long value) { return std::to_string(value) + "%"; }

}  // namespace engine::ui::format
