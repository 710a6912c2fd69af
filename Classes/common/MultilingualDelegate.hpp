#pragma once

#include "Classes/components/Language.hpp"

#include <string>
#include <vector>

namespace drel {

/// The text side of a multilingual widget: a text key, its format arguments and the language it
/// is shown in. Every live delegate is known to the LanguageSwitcher, so a change of language
/// relabels every visible widget at once. Main thread.
class MultilingualDelegate {
  public:
    MultilingualDelegate();
    virtual ~MultilingualDelegate();
    MultilingualDelegate(const MultilingualDelegate&) = delete;
    MultilingualDelegate& operator=(const MultilingualDelegate&) = delete;

    /// Each setter ends by showing the text again.
    void setKey(const std::string& key);
    void setKey(const std::string& key, const std::vector<std::string>& arguments);
    void setFormat(const std::vector<std::string>& arguments);
    void setLanguage(Language language);
    void updateText();

    const std::string& getKey() const { return key_; }
    const std::vector<std::string>& getArguments() const { return arguments_; }
    Language getLanguage() const { return language_; }
    /// The text the owner shows now.
    std::string getMultilingualText() const;

  protected:
    /// Puts the text on the owning widget.
    virtual void setDisplayedText(const std::string& text) = 0;

  private:
    std::string key_;
    std::vector<std::string> arguments_;
    Language language_;
};

} // namespace drel
