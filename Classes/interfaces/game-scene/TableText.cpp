/*
 * Finds a text by key and language in a JSON file that is read on the first lookup and then kept.
 * get() asks strings(), which fills the cache held by document(), and reload() empties that cache.
 */
#include "Classes/interfaces/game-scene/TableText.hpp"

#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"

#include <nlohmann/json.hpp>

#include <optional>

namespace drel {
namespace {

std::optional<nlohmann::json>& document() {
    static std::optional<nlohmann::json> loaded;
    return loaded;
}

const nlohmann::json& strings() {
    auto& loaded = document();
    if (!loaded) {
        // Stored before the read, so a missing, empty or malformed file leaves an empty object.
        // Lookups then return their keys, and the file is not tried again until reload().
        loaded = nlohmann::json::object();
        const std::string text =
            stage::FileUtils::getInstance().getStringFromFile(TableText::kFileName);
        try {
            if (!text.empty()) {
                loaded = nlohmann::json::parse(text);
            }
        } catch (const std::exception& error) {
            STAGE_LOG_ERROR();
            STAGE_LOG_INFO("%s: %s", TableText::kFileName, error.what());
        }
    }
    return *loaded;
}

} // namespace

std::string TableText::get(const std::string& key) {
    // Each language other than English reads "vi"; there is no second try in the other language.
    const char* language =
        zo::get<keys::CurrentLanguage>() == Language::English ? "en" : "vi";
    const nlohmann::json& all = strings();
    auto entry = all.find(key);
    if (entry != all.end() && entry->is_object()) {
        auto text = entry->find(language);
        if (text != entry->end() && text->is_string()) {
            return text->get<std::string>();
        }
    }
    return key;
}

void TableText::reload() {
    document().reset();
}

} // namespace drel
