#pragma once

#include <functional>
#include <string>

namespace drel {

/// The ways out of the lobby shared by the home scene and its dialogs. Main thread.
class LobbyNavigation {
  public:
    /// Opens the table once: while one is being opened (the fade to it runs), further requests
    /// are ignored and answer false. A new home scene clears the flag.
    static bool openGameScene(bool continueGame);
    static bool isGameSceneOpening();
    /// The guided first game, opened as the table is (false while a table is being opened).
    static bool openGuidedGame();
    static void resetOpening();
    /// What opening the table does (the game scene by default; tests count the calls).
    static void setGameSceneOpener(std::function<void(bool continueGame)> opener);

    /// Too poor for the smallest bet: the money dialog; otherwise the bet dialog.
    static void openBetEntry();
    /// Opens a link from the configuration after 0.1 s (buttons play their click first); false
    /// when the link is not configured.
    static bool openLinkSoon(const std::string& link);
};

} // namespace drel
