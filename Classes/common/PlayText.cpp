/*
 * Looks texts up by key and language in a JSON file that is parsed on first use and then kept in
 * memory. Lookups go through entry, whose null result makes get fall back to the key. After reload
 * the next lookup reads the file again.
 */
#include "Classes/common/PlayText.hpp"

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
        const std::string text =
            stage::FileUtils::getInstance().getStringFromFile(PlayText::kFileName);
        // With exceptions off, malformed text yields a discarded value, which is no object and so
        // takes the branch below.
        loaded = nlohmann::json::parse(text, nullptr, false);
        if (!loaded->is_object()) {
            STAGE_LOG_INFO("%s cannot be read; the texts show their keys", PlayText::kFileName);
            // Keeping an empty object stops a failed read from being repeated on each lookup until
            // reload.
            loaded = nlohmann::json::object();
        }
    }
    return *loaded;
}

const nlohmann::json* entry(const std::string& key) {
    const char* language = zo::get<keys::CurrentLanguage>() == Language::English ? "en" : "vi";
    const nlohmann::json& all = strings();
    auto found = all.find(key);
    if (found == all.end() || !found->is_object()) {
        return nullptr;
    }
    auto text = found->find(language);
    // Points into the loaded document, so it must not be kept across reload.
    return text != found->end() && text->is_string() ? &*text : nullptr;
}

} // namespace

std::string PlayText::get(const std::string& key) {
    const nlohmann::json* text = entry(key);
    return text ? text->get<std::string>() : key;
}

std::string PlayText::format(const std::string& key, const std::string& argument) {
    std::string text = get(key);
    const std::size_t mark = text.find('%');
    if (mark != std::string::npos) {
        text.replace(mark, 1, argument);
    }
    return text;
}

bool PlayText::has(const std::string& key) {
    return entry(key) != nullptr;
}

void PlayText::reload() {
    document().reset();
}

} // namespace drel
