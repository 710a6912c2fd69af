/*
 * Opens the table, the bet entry and configured links. One flag, shared by all callers, blocks a
 * second table until resetOpening clears it.
 */
#include "Classes/interfaces/home-scene/LobbyNavigation.hpp"

#include "Classes/common/GuidedGame.hpp"
#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Scheduler.hpp"

namespace drel {
namespace {

bool opening = false;

std::function<void(bool)>& gameSceneOpener() {
    static std::function<void(bool)> opener;
    return opener;
}
constexpr float kLinkDelay = 0.1f;

} // namespace

bool LobbyNavigation::openGameScene(bool continueGame) {
    if (opening) {
        return false;
    }
    opening = true;
    // Without an opener set, or after an empty one is passed to setGameSceneOpener, the real game
    // scene opens.
    if (gameSceneOpener()) {
        gameSceneOpener()(continueGame);
    } else {
        GameScene::openScene(continueGame);
    }
    return true;
}

bool LobbyNavigation::openGuidedGame() {
    // Tested before the request is made, so a refused call leaves no guided request behind for a
    // later table.
    if (opening) {
        return false;
    }
    GuidedGame::request();
    return openGameScene(false);
}

bool LobbyNavigation::isGameSceneOpening() {
    return opening;
}

void LobbyNavigation::resetOpening() {
    opening = false;
}

void LobbyNavigation::setGameSceneOpener(std::function<void(bool)> opener) {
    gameSceneOpener() = std::move(opener);
}

void LobbyNavigation::openBetEntry() {
    if (MoneyRules::isBroke()) {
        LayoutDialog::showTopLevel(MoneyDialog::openNode());
    } else {
        LayoutDialog::showTopLevel(BettingDialog::openNode(false));
    }
}

bool LobbyNavigation::openLinkSoon(const std::string& link) {
    if (link.empty()) {
        return false;
    }
    // Scheduled on the director, not on a node, so the link still opens if the dialog closes
    // within the 0.1 s. The flag's address serves merely as the timer's target; its value is not
    // used.
    stage::Director::getInstance()->getScheduler()->schedule(
        [link](float) { stage::Application::getInstance().openURL(link); }, &opening, 0, 0,
        kLinkDelay, false, "lobby-open-link");
    return true;
}

} // namespace drel
