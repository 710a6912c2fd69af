#pragma once

#include "libraries/zo-library/Classes/ZODataTraits.hpp"
#include "rules/drel/State.hpp"

#include <string>

/// The toolkit's data layer knows no game; the app binds the game's state to it here, so that the
/// saved game can be a typed key (keys::SavedGame).
namespace zo {

/// A game travels as the compact JSON object of its saved map.
template <> struct DataTraits<engine_kiro::drel::State> {
    static std::string store(const engine_kiro::drel::State& value);
    /// Throws the JSON parser's error for text that is not JSON, and std::logic_error
    /// "invalid_json" when it is not a flat object of strings that describes a game.
    static engine_kiro::drel::State load(const std::string& text);
};

} // namespace zo
