#pragma once

#include <functional>
#include <string>
#include <vector>

namespace drel {

/// The ways between the app's screens and dialogs: the lobby, the table, the bet, money and
/// settings dialogs, the rating prompt, information notices and outside links. The scenes and
/// their dialogs reach each other only through this, so neither scene includes the other;
/// tests put in their own. Main thread only.
class Navigation {
  public:
    struct NoticeButton {
        std::string textKey;
        std::function<void()> callback; // may be empty: the button only closes the notice
    };

    virtual ~Navigation() = default;

    /// Replaces the running scene with the lobby.
    virtual void openHome() = 0;
    /// Opens the table once: while one is being opened (the fade to it runs), further requests
    /// are ignored and answer false. A new lobby or table clears the flag (resetOpening).
    virtual bool openTable(bool continueGame) = 0;
    /// The guided first game, opened as the table is (false while a table is being opened).
    virtual bool openGuidedGame() = 0;
    virtual bool isTableOpening() const = 0;
    virtual void resetOpening() = 0;

    /// The settings dialog over the running scene.
    virtual void openSettings() = 0;
    /// The bet dialog; opened from the table, its play button only closes it.
    virtual void openBetting(bool fromTable) = 0;
    /// Too poor for the smallest bet: the money dialog; otherwise the bet dialog of the lobby.
    virtual void openBetEntry() = 0;
    /// The rating prompt, when the rating manager allows it (after a win).
    virtual void askForRating() = 0;
    /// An information dialog with a content text key and up to two buttons; each button closes
    /// the notice, then runs its callback.
    virtual void showNotice(const std::string& contentKey, std::vector<NoticeButton> buttons) = 0;
    /// Opens a link from the configuration a moment later (buttons play their click first);
    /// false when the link is not configured.
    virtual bool openLinkSoon(const std::string& link) = 0;
    /// Ends the app; the caller has written what was unsaved.
    virtual void exitApp() = 0;
};

} // namespace drel
