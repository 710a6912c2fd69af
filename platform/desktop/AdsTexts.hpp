#pragma once

#include "platform/desktop/AdsPresenter.hpp"

#include <functional>
#include <string>

namespace desktop {

/// The words of the stand-in ads and of the bonus break, in the player's language ("vi" or
/// "en"; anything else reads as Vietnamese, the game's first language).
struct AdsTexts {
    std::string title;
    std::string note;
    std::string finished;

    static AdsTexts forBreak(AdBreakKind kind, const std::string& language);
    /// The countdown line while the break runs.
    static std::string countdown(AdBreakKind kind, int seconds, const std::string& language);
    static std::string bannerText(const std::string& language);
};

/// Where the presenter learns the player's language code, asked each time a text is drawn.
using LanguageSource = std::function<std::string()>;

} // namespace desktop
