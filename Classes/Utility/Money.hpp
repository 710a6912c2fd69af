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

/// A balance changed by an amount, exactly, held at the limits of the 64-bit range instead of
/// wrapping round. Every change of stored money goes through this or `multiplyMoney`.
long long addMoney(long long balance, long long change);
/// An amount times a factor, exactly, held at the limits of the range.
long long multiplyMoney(long long amount, long long factor);

} // namespace drel
