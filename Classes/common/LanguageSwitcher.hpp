#pragma once

#include "Classes/components/Language.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace drel {

class MultilingualDelegate;

/// The texts of every visible key in both languages, the stored language and the live
/// multilingual widgets. The dictionary is read once at start-up. Main thread.
class LanguageSwitcher {
  public:
    /// The key of a widget whose text key has not been set.
    static constexpr const char* NullKey = "_______this_is_a_null_key___";

    static LanguageSwitcher& getInstance();
    LanguageSwitcher(const LanguageSwitcher&) = delete;
    LanguageSwitcher& operator=(const LanguageSwitcher&) = delete;

    void initialize();
    /// English from "en", then Vietnamese from "vi".
    void loadDictionary();
    /// Every entry of "configs/<code>.lproj/strings.plist" as that language's text. False when
    /// the file cannot be read as a dictionary (that language then answers "{null}").
    bool loadDictionary(Language language, const std::string& code);
    void clearDictionary() { dictionary_.clear(); }

    Language getCurrentLanguage() const;
    /// Stores the language and relabels every live widget.
    void changeLanguage(Language language);

    /// "null" for the null key, "{null}" (with an error line) for a key or language missing.
    std::string getText(Language language, const std::string& key) const;
    /// The text with each "%" replaced by the next argument and "%%" by "%". A "%" with no
    /// argument left is copied as it stands and reported once per text.
    std::string getText(Language language, const std::string& key,
                        const std::vector<std::string>& arguments) const;
    std::string getText(const std::string& key) const { return getText(getCurrentLanguage(), key); }
    bool hasText(Language language, const std::string& key) const;
    /// The keys of one language, sorted.
    std::vector<std::string> getKeys(Language language) const;

    static std::string format(const std::string& text, const std::vector<std::string>& arguments,
                              bool* missingArgument = nullptr);
    /// The language code of the files: "vi" or "en".
    static const char* codeOf(Language language);
    /// "vi" or "en"; anything else gives nothing.
    static bool fromCode(const std::string& code, Language& language);

    void addDelegate(MultilingualDelegate* delegate) { delegates_.insert(delegate); }
    void removeDelegate(MultilingualDelegate* delegate) { delegates_.erase(delegate); }
    std::size_t getDelegateCount() const { return delegates_.size(); }

  private:
    LanguageSwitcher() = default;

    std::map<std::string, std::map<Language, std::string>> dictionary_;
    std::set<MultilingualDelegate*> delegates_;
    bool initialized_ = false;
};

} // namespace drel
