/*
 * Supplies the bet table, turns amounts into short texts and does money arithmetic that stops at
 * the 64-bit limits. The arithmetic stays in integers and so is exact within the range; doubles
 * serve only to build the table and to format.
 */
#include "Classes/Utility/Money.hpp"

#include "platform/stage/RandomHelper.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace drel {

namespace {

constexpr const char* kSuffixes = "KMBTQ";
// Must equal the length of kSuffixes, since formatMoney() indexes it with the exponent minus one.
constexpr int kLargestSuffix = 5;

// The table is kept as doubles and truncated; the two largest entries are the single-precision
// roundings of 1e11 and 1e12 and stay so, since stored bet levels refer to them.
constexpr double kBets[12] = {2000.0,
                              5000.0,
                              20000.0,
                              100000.0,
                              500000.0,
                              1000000.0,
                              20000000.0,
                              200000000.0,
                              1000000000.0,
                              20000000000.0,
                              static_cast<double>(1e11f),
                              static_cast<double>(1e12f)};

std::size_t digitCount(const std::string& text) {
    return text.find('.') == std::string::npos ? text.size() : text.size() - 1;
}

} // namespace

const std::array<long long, 12>& getBettingMoneys() {
    static const std::array<long long, 12> bets = [] {
        std::array<long long, 12> built{};
        for (std::size_t i = 0; i < built.size(); ++i) {
            // The two single-precision entries become 99999997952 and 999999995904.
            built[i] = static_cast<long long>(kBets[i]);
        }
        return built;
    }();
    return bets;
}

std::string formatMoney(long long amount, bool withSign) {
    if (amount == 0) {
        return withSign ? "±0" : "0";
    }
    // Converting before taking the magnitude matters for the lowest long long, whose negation
    // would overflow.
    double value = std::fabs(static_cast<double>(amount));
    int exponent = 0;
    // Past Q the figure grows instead: the top of the range reads 9223Q, not a bare 9.223.
    while (value >= 1000.0 && exponent < kLargestSuffix) {
        value /= 1000.0;
        ++exponent;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // Surplus digits are cut, not rounded: 12345 becomes 12.345 and then "12.34K".
    while (digitCount(text) > 4) {
        text.pop_back();
    }
    // The test for a point protects the zeros of whole numbers: "500.0" shrinks to "500" and no
    // further.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        text.pop_back();
    }
    if (exponent > 0) {
        text.push_back(kSuffixes[exponent - 1]);
    }
    if (amount < 0) {
        return "-" + text;
    }
    return withSign ? "+" + text : text;
}

long long generateInitialMoney(long long bet) {
    return multiplyMoney(bet, stage::random<long long>(30, 70));
}

long long addMoney(long long balance, long long change) {
    long long sum = 0;
    if (!__builtin_add_overflow(balance, change, &sum)) {
        return sum;
    }
    // A sum overflows only when both parts have the same sign, so the sign of the change tells
    // which limit was passed.
    return change > 0 ? std::numeric_limits<long long>::max()
                      : std::numeric_limits<long long>::min();
}

long long multiplyMoney(long long amount, long long factor) {
    long long product = 0;
    if (!__builtin_mul_overflow(amount, factor, &product)) {
        return product;
    }
    // Neither factor can be zero after an overflow, so equal signs mean a positive product and the
    // upper limit.
    return (amount < 0) == (factor < 0) ? std::numeric_limits<long long>::max()
                                        : std::numeric_limits<long long>::min();
}

} // namespace drel
