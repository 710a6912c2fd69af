/*
 * Holds a key, its arguments and a language, and pushes the looked-up text to the owning widget
 * through setDisplayedText after each change.
 */
#include "Classes/common/MultilingualDelegate.hpp"

#include "Classes/common/LanguageSwitcher.hpp"

namespace drel {

MultilingualDelegate::MultilingualDelegate()
    : key_(LanguageSwitcher::NullKey),
      language_(LanguageSwitcher::getInstance().getCurrentLanguage()) {
    // No text is shown here, because the derived widget does not exist yet during this
    // constructor; its first updateText must come later.
    LanguageSwitcher::getInstance().addDelegate(this);
}

MultilingualDelegate::~MultilingualDelegate() {
    LanguageSwitcher::getInstance().removeDelegate(this);
}

void MultilingualDelegate::setKey(const std::string& key) {
    key_ = key;
    // Arguments of the previous key must not leak into the new text.
    arguments_.clear();
    updateText();
}

void MultilingualDelegate::setKey(const std::string& key,
                                  const std::vector<std::string>& arguments) {
    key_ = key;
    arguments_ = arguments;
    updateText();
}

void MultilingualDelegate::setFormat(const std::vector<std::string>& arguments) {
    arguments_ = arguments;
    updateText();
}

void MultilingualDelegate::setLanguage(Language language) {
    language_ = language;
    updateText();
}

void MultilingualDelegate::updateText() {
    setDisplayedText(getMultilingualText());
}

std::string MultilingualDelegate::getMultilingualText() const {
    return LanguageSwitcher::getInstance().getText(language_, key_, arguments_);
}

} // namespace drel
