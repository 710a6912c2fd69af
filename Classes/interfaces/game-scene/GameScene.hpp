#pragma once

#include "Classes/common/AppContext.hpp"
#include "Classes/interfaces/game-scene/nodes/DataWatch.hpp"
#include "control/core/ControllerManager.hpp"
#include "control/core/StateListenerList.hpp"
#include "control/drel/Controller.hpp"
#include "libraries/zo-library/Classes/dialog/BackButtonListener.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/WindowLayout.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"
#include "platform/stage/ui/Button.hpp"
#include "platform/stage/ui/Text.hpp"
#include "platform/stage/ui/Widget.hpp"
#include "rules/core/EventDrain.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drel {

class AutoPlayer;
class GameLog;
class ResultsPanel;
class StatusLine;
class TableCoach;
class Table;
class TableKeyboard;

/// The screen on which a game is played: reads the table from its layout, installs a fresh
/// controller, deals, and drives the game from its frame update (events first, then the
/// controller's scheduler). At the end of a game it offers the next game or the way back to the
/// lobby. The controller is destroyed when the scene leaves. Main thread only.
class GameScene : public stage::ui::Widget,
                  public engine_kiro::core::ControllerListenerProtocol,
                  public stage::MemberVariableAssigner,
                  public stage::SelectorResolver,
                  public stage::NodeLoaderListener,
                  public zo::BackButtonListener<GameScene>,
                  public stage::WindowLayout {
  public:
    static constexpr const char* kLayoutName = "game-scene-drel/GameScene";
    /// The scene settles the money and records the game before the seats show the end.
    static constexpr int kGameOverPriority = engine_kiro::core::kFirstListenerPriority;
    static constexpr int kButtonLayerZOrder = 10000;
    /// Above the buttons and the key legend: a touch during the deal reaches it first.
    static constexpr int kDealShieldZOrder = kButtonLayerZOrder + 2;

    /// Registers the layout classes, reads the layout and fades to it; `continueGame` takes up
    /// the saved game. The scene keeps the context and hands it on.
    static void openScene(AppContextPtr context, bool continueGame);
    /// The scene as openScene builds it, without the transition; null when the layout fails.
    static stage::Scene* createScene(AppContextPtr context, bool continueGame);
    static GameScene* create(AppContextPtr context, bool continueGame);
    /// The searches of one difficulty level.
    using LevelSearch = std::function<engine_kiro::drel::Controller::AiFactory(unsigned level)>;
    /// The search of each computer move at the difficulty stored when the move starts (null:
    /// the game's own searches of each level).
    static engine_kiro::drel::Controller::AiFactory searchAtStoredDifficulty(LevelSearch = {});
    /// Writes the flight durations (memory-only keys) the table's animations read.
    static void writeFlightDurations();

    bool initWithParams(bool continueGame);
    /// What the scene was made with: the options, the navigation, the controllers.
    const AppContext& getContext() const { return *context_; }

    void start();
    void load();
    void restart();
    void onNewGame();
    void onGameOver();
    void update(float dt) override;

    void onBackButtonPressed() override;
    void onSettingButtonPressed();
    void onContinueButtonPressed();
    void onGameOverButtonPressed();
    void onBettingButtonPressed();
    void onButtonMenuPressed();
    void onLuckyStarButtonPressed();
    /// The game log over the table (the log button and the L key).
    void onLogButtonPressed();
    /// The rules pages over the table.
    void onRulesButtonPressed();
    /// A click or a key during the deal: the deal jumps to its end, and the click or key does
    /// nothing else. False when no deal runs.
    bool skipDeal();

    Table* getTable() const { return table_; }
    stage::ui::Button* getContinueButton() const { return continueButton_; }
    /// Opens the statistics (also the R key).
    stage::ui::Button* getButtonMenu() const { return buttonMenu_; }
    stage::ui::Button* getGameOverButton() const { return gameOverButton_; }
    stage::ui::Button* getBettingButton() const { return bettingButton_; }
    stage::ui::Text* getMoneyLabel() const { return moneyLabel_; }
    stage::ui::Text* getBettingLabel() const { return bettingLabel_; }
    stage::Sprite* getTableSprite() const { return tableSprite_; }
    AutoPlayer* getAutoPlayer() const { return autoPlayer_.get(); }
    StatusLine* getStatusLine() const { return statusLine_; }
    ResultsPanel* getResultsPanel() const { return resultsPanel_; }
    /// Beside the next-game button at game over: back to the lobby.
    stage::ui::Button* getLobbyButton() const { return lobbyButton_; }
    TableKeyboard* getKeyboard() const { return keyboard_.get(); }
    const GameLog* getGameLog() const { return gameLog_.get(); }
    TableCoach* getCoach() const { return coach_.get(); }
    bool isContinuing() const { return continueGame_; }
    bool isGuided() const { return guided_; }
    bool isUpdating() const { return updating_; }
    /// Whether the first game has been dealt or loaded.
    bool hasStarted() const { return started_; }
    const engine_kiro::core::EventDrain& getEventDrain() const { return drain_; }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    stage::ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                                    stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void resume() override;
    /// A resized window: the scene, the table and the buttons by the hand are laid out again
    /// as a fresh start at that size lays them out (the seats have laid themselves out already).
    void layoutForWindow(const stage::Size& win) override;

  protected:
    explicit GameScene(AppContextPtr context);
    ~GameScene() override;

  private:
    void startUpdates();
    void stopUpdates();
    void listenForKeys();
    void shieldTheDeal();
    void deal(unsigned first);
    void continueWithoutAd();
    void handleNewGameEvents();
    void handleGameOverEvents();
    void handleRefreshEvents();
    void showMoney();
    void collectTitleKeys(stage::Node* node);
    void relabel();
    void showStake();
    void lightTheLuckyStar();
    void buildResultsPanel();
    void showResults();
    void hideResults();
    void fitToWindow();
    void startNewTableAfterFailedLoad();
    Navigation& navigation() const { return *context_->navigation; }

    stage::ui::Button* continueButton_ = nullptr;
    stage::ui::Button* gameOverButton_ = nullptr;
    stage::ui::Button* buttonMenu_ = nullptr;
    stage::ui::Button* bettingButton_ = nullptr;
    stage::ui::Text* bettingLabel_ = nullptr;
    stage::Node* topRIghtNode_ = nullptr;
    Table* table_ = nullptr;
    stage::Sprite* logoGame_ = nullptr;
    stage::ui::Text* moneyLabel_ = nullptr;
    stage::Sprite* tableSprite_ = nullptr;
    stage::Sprite* background_ = nullptr;
    stage::Node* dealShield_ = nullptr;
    /// The buttons whose layout titles are text keys, with their keys.
    std::vector<std::pair<stage::ui::Button*, std::string>> titleKeys_;
    StatusLine* statusLine_ = nullptr;
    ResultsPanel* resultsPanel_ = nullptr;
    stage::ui::Button* lobbyButton_ = nullptr;

    AppContextPtr context_;
    bool continueGame_ = false;
    bool guided_ = false;
    bool interstitialPending_ = false;
    bool updating_ = false;
    bool started_ = false;
    /// The controller this table installed: a table that fades into another (the guided game)
    /// must not take the next table's controller away when it leaves.
    const engine_kiro::core::ControllerProtocol* installedController_ = nullptr;
    bool listeningForKeys_ = false;
    std::optional<long long> lastContinuePress_; // monotonic milliseconds
    engine_kiro::core::EventDrain drain_;
    std::unique_ptr<engine_kiro::core::StateListenerList> listeners_;
    DataWatch dataWatch_;
    std::unique_ptr<AutoPlayer> autoPlayer_;
    std::unique_ptr<TableKeyboard> keyboard_;
    std::unique_ptr<GameLog> gameLog_;
    std::unique_ptr<TableCoach> coach_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace drel
