/*
 * Holds the texts of both languages in one dictionary, keyed by text and then by language, and
 * answers lookups from it. initialize() fills it from the files and has to run before texts are
 * asked for. A lookup goes through getText(), which falls back to another language before giving a
 * placeholder; the overload with arguments passes that result on to format(). changeLanguage()
 * stores the choice and then tells the registered delegates, which are plain pointers this class
 * does not own, so a delegate has to be removed before it is destroyed.
 */
#include "Classes/common/LanguageSwitcher.hpp"

#include "Classes/common/MultilingualDelegate.hpp"
#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"

namespace drel {

LanguageSwitcher& LanguageSwitcher::getInstance() {
    static LanguageSwitcher instance;
    return instance;
}

void LanguageSwitcher::initialize() {
    // A second call is logged and ignored. The flag is set before loading, so a failed load is not
    // retried here; loadDictionary() can still be called directly.
    if (initialized_) {
        STAGE_LOG_ERROR();
        return;
    }
    initialized_ = true;
    loadDictionary();
}

void LanguageSwitcher::loadDictionary() {
    loadDictionary(Language::English, codeOf(Language::English));
    loadDictionary(Language::Vietnamese, codeOf(Language::Vietnamese));
}

// Merges into what is already loaded: a key met again is overwritten, so lessons.plist wins over
// strings.plist for the same key.
bool LanguageSwitcher::loadDictionary(Language language, const std::string& code) {
    const std::string folder = "configs/" + code + ".lproj/";
    // The texts that teach the game (the rules pages, the log, the coach) have a file of their
    // own beside the interface's words.
    bool loaded = true;
    for (const char* name : {"strings.plist", "lessons.plist"}) {
        const std::string file = folder + name;
        const stage::ValueMap entries = stage::FileUtils::getInstance().getValueMapFromFile(file);
        // An empty map is the one sign of failure, so a file without entries counts as unreadable
        // too. The loop goes on, and the other file's texts are still loaded.
        if (entries.empty()) {
            STAGE_LOG_ERROR();
            STAGE_LOG_INFO("%s cannot be read", file.c_str());
            loaded = false;
            continue;
        }
        for (const auto& [key, value] : entries) {
            dictionary_[key][language] = value.asString();
        }
    }
    return loaded;
}

Language LanguageSwitcher::getCurrentLanguage() const {
    const Language stored = zo::get<keys::CurrentLanguage>();
    // Any stored value other than English reads as Vietnamese, which keeps an unexpected number
    // from reaching the lookups.
    return stored == Language::English ? Language::English : Language::Vietnamese;
}

void LanguageSwitcher::changeLanguage(Language language) {
    // Stored before the delegates are told, so one that asks for the current language while
    // relabelling gets the new one.
    zo::set<keys::CurrentLanguage>(language);
    // A copy: relabelling may create or destroy widgets.
    const std::set<MultilingualDelegate*> delegates = delegates_;
    for (MultilingualDelegate* delegate : delegates) {
        // A delegate removed by an earlier one's relabelling may be gone, so its pointer is
        // checked against the live set before use. One added meanwhile is not in the copy and is
        // not called.
        if (delegates_.count(delegate) != 0) {
            delegate->setLanguage(language);
        }
    }
}

// Looks for this exact language, so it can be false for a key that getText() still answers from
// the other one.
bool LanguageSwitcher::hasText(Language language, const std::string& key) const {
    const auto entry = dictionary_.find(key);
    return entry != dictionary_.end() && entry->second.count(language) != 0;
}

std::string LanguageSwitcher::getText(Language language, const std::string& key) const {
    // Checked before the lookup, so a widget whose key is not set yet causes no error line.
    if (key == NullKey) {
        return "null";
    }
    const auto entry = dictionary_.find(key);
    if (entry != dictionary_.end()) {
        const auto text = entry->second.find(language);
        if (text != entry->second.end()) {
            return text->second;
        }
    }
    STAGE_LOG_ERROR();
    STAGE_LOG_INFO("no text for %s in %s", key.c_str(), codeOf(language));
    // A text missing in one language reads in the other rather than as a placeholder.
    if (entry != dictionary_.end() && !entry->second.empty()) {
        return entry->second.begin()->second;
    }
    return "{null}";
}

std::string LanguageSwitcher::getText(Language language, const std::string& key,
                                      const std::vector<std::string>& arguments) const {
    // Has to start as false, because format() sets it when an argument is missing but does not
    // clear it.
    bool missing = false;
    std::string text = format(getText(language, key), arguments, &missing);
    if (missing) {
        STAGE_LOG_ERROR();
        STAGE_LOG_INFO("%s has more %% than arguments", key.c_str());
    }
    return text;
}

// Reads the text once from left to right: "%: 50%%" with the argument "An" gives "An: 50%".
// Inserted arguments are not scanned again, so a "%" inside one stays as it is. Arguments left
// over are ignored.
std::string LanguageSwitcher::format(const std::string& text,
                                     const std::vector<std::string>& arguments,
                                     bool* missingArgument) {
    std::string out;
    out.reserve(text.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (next < arguments.size()) {
            out += arguments[next++];
        } else {
            // Nothing left to put there: the sign stays, the rest of the text goes on.
            out += '%';
            if (missingArgument) {
                *missingArgument = true;
            }
        }
    }
    return out;
}

std::vector<std::string> LanguageSwitcher::getKeys(Language language) const {
    std::vector<std::string> keys;
    // The dictionary is an ordered map, so the keys come out sorted without a separate step.
    for (const auto& [key, texts] : dictionary_) {
        if (texts.count(language) != 0) {
            keys.push_back(key);
        }
    }
    return keys;
}

// These codes also name the folders the texts are read from, so changing one means renaming its
// folder.
const char* LanguageSwitcher::codeOf(Language language) {
    return language == Language::English ? "en" : "vi";
}

// The match is exact, capitals included, and language keeps its earlier value when the answer is
// false.
bool LanguageSwitcher::fromCode(const std::string& code, Language& language) {
    if (code == "vi") {
        language = Language::Vietnamese;
        return true;
    }
    if (code == "en") {
        language = Language::English;
        return true;
    }
    return false;
}

} // namespace drel
