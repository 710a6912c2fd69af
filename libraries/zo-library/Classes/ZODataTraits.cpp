/*
 * Converts a game state to and from a JSON object of named strings. Loading throws on malformed
 * JSON, a non-string member or a map the state rejects.
 */
#include "libraries/zo-library/Classes/ZODataTraits.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

namespace zo {

std::string DataTraits<engine_kiro::drel::State>::store(const engine_kiro::drel::State& value) {
    // Starting from an explicit object makes an empty save dump as {} instead of null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, text] : value.save()) {
        object[name] = text;
    }
    return object.dump();
}

engine_kiro::drel::State DataTraits<engine_kiro::drel::State>::load(const std::string& text) {
    const nlohmann::json object = nlohmann::json::parse(text);
    std::map<std::string, std::string> map;
    for (const auto& [name, member] : object.items()) {
        map[name] = member.get<std::string>();
    }
    engine_kiro::drel::State state;
    if (!state.load(map)) {
        throw std::logic_error("invalid_json");
    }
    return state;
}

} // namespace zo
