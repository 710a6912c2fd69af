#pragma once

#include "rules/drel/State.hpp"

#include <optional>
#include <string>

namespace drel::arena {

/// What must hold after every move: all 52 cards once, points summing to zero, moves offered
/// exactly while the game runs. Returns the first broken rule, or nothing.
std::optional<std::string> findViolation(engine_kiro::drel::State const& state);

} // namespace drel::arena
