#pragma once

#include "rules/core/StateEvent.hpp"

#include <string>

namespace engine_kiro::drel {

/// A person-readable line for a state event, with card texts ("CardPlayed seat 2 plays 10♦ ...").
std::string describeEvent(core::detail::StateEventBase const& event);

} // namespace engine_kiro::drel
