#pragma once

#include <optional>
#include <string>

namespace drel {

/// The dialogs a lobby page may name; "home" is the lobby alone (none of its own prompts either),
/// "daily" lets the lobby's own prompts run (the daily reward first), as a start without a page
/// does.
inline constexpr const char* kLobbyPages[] = {
    "home", "betting", "money", "video", "settings",  "statistics", "rules",
    "exit", "abandon", "menu",  "rate",  "countdown", "daily"};
/// The ads the showcase can show once it opens.
inline constexpr const char* kShowcaseAds[] = {"banner", "interstitial", "rewarded"};
/// The showcase's pages besides the widgets.
inline constexpr const char* kShowcasePages[] = {"dialogs"};

/// What the person starting the app asked for on the command line, filled in by the shell and
/// handed to the app when it is made. Main thread.
struct LaunchOptions {
    bool openTable = false;     // start at a new table at the stored bet
    bool continueGame = false;  // start at the saved game
    bool autoplay = false;      // a computer search plays the human's seat
    unsigned autoplayGames = 0; // with autoplay: games played before the results stay; 0 no end
    bool debugPanel = false;    // the table's control panel stays visible
    std::string language;       // "vi" or "en"; empty keeps the stored choice
    /// The system's locale (LC_ALL, LC_MESSAGES or LANG): a first start without a language
    /// follows it.
    std::string systemLocale;
    /// The configuration file to read instead of configs/app.json; empty: that one.
    std::string configFile;

    /// For screenshots and visual checks.
    /// A dialog to open over the lobby once it is entered (one of kLobbyPages); empty: none.
    std::string lobbyPage;
    /// Keys pressed at the human's first prompt ("[prompt:]key,key,..."); empty: none.
    std::string tableKeys;
    /// The card face style (0 big, 1 classic, 2 four colours) stored before the table is built.
    std::optional<unsigned> faces;
    /// The showcase page to open first ("dialogs"); empty: the widgets.
    std::string showcasePage;
    /// The showcase shows this ad once it opens (banner, interstitial, rewarded); empty: none.
    std::string showcaseAd;
};

} // namespace drel
