#pragma once

#include <array>
#include <string>

namespace drel {

/// The bets of the twelve levels; level 0 is the least a player needs to sit at a table.
const std::array<long long, 12>& getBettingMoneys();

/// A short money text: at most four digits and a suffix of thousands (K, M, B, T, Q), "+" in
/// front of positive amounts when asked, "±0" for a signed zero.
std::string formatMoney(long long amount, bool withSign);

/// The starting money of a computer seat: the bet times a uniform integer from 30 to 70.
long long generateInitialMoney(long long bet);

} // namespace drel
