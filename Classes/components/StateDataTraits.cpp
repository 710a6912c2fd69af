/*
 * Turns a game state into JSON text through its saved name-to-text map and back, answering text
 * that describes no game with an exception.
 */
#include "Classes/components/StateDataTraits.hpp"

#include "libraries/zo-library/Classes/ZODataJson.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>

namespace zo {

std::string DataTraits<engine_kiro::drel::State>::store(const engine_kiro::drel::State& value) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, text] : value.save()) {
        object[name] = text;
    }
    return object.dump();
}

engine_kiro::drel::State DataTraits<engine_kiro::drel::State>::load(const std::string& text) {
    const std::optional<nlohmann::json> object = parseStoredJson(text);
    if (!object || !object->is_object()) {
        throw std::logic_error("invalid_json");
    }
    std::map<std::string, std::string> map;
    for (const auto& [name, member] : object->items()) {
        // Checked before the get, which would otherwise throw the JSON library's own type error
        // instead of invalid_json.
        if (!member.is_string()) {
            throw std::logic_error("invalid_json");
        }
        map[name] = member.get<std::string>();
    }
    engine_kiro::drel::State state;
    // A flat map of strings that the state refuses to load fails like malformed text.
    if (!state.load(map)) {
        throw std::logic_error("invalid_json");
    }
    return state;
}

} // namespace zo
