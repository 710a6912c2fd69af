/*
 * Supplies the four hand tables as empty spans, so a caller that loops over one of them finds no
 * entries.
 */
#include "rules/drel/HandTables.hpp"

namespace engine_kiro::drel {

std::span<std::uint64_t const> HandTables::goodTenCardHands() {
    return {};
}
std::span<std::uint64_t const> HandTables::strongTenCardHands() {
    return {};
}
std::span<std::uint64_t const> HandTables::goodNineCardHands() {
    return {};
}
std::span<std::uint64_t const> HandTables::strongNineCardHands() {
    return {};
}

} // namespace engine_kiro::drel
