#include "libraries/zo-library/Classes/ZODataJson.hpp"

namespace zo {

std::optional<nlohmann::json> parseStoredJson(const std::string& text, int maxDepth) {
    bool tooDeep = false;
    // The parser keeps its own stack on the heap; refusing every level past the bound keeps the
    // value it builds shallow, however deep the text goes.
    nlohmann::json parsed = nlohmann::json::parse(
        text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                               event == nlohmann::json::parse_event_t::array_start;
            if (depth >= maxDepth && (opens || tooDeep)) {
                tooDeep = true;
                return false;
            }
            return true;
        });
    if (tooDeep) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace zo
