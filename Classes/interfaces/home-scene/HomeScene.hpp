#pragma once

#include "Classes/common/AppContext.hpp"
#include "Classes/interfaces/home-scene/WaitingDialog.hpp"
#include "libraries/zo-library/Classes/ZODataHandler.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/WindowLayout.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"
#include "platform/stage/ui/Text.hpp"
#include "platform/stage/ui/Widget.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace stage {
class Scene;
} // namespace stage

namespace drel {

class BackgroundSprite;
class BettingNode;
class ExpandedMenu;

/// The lobby: money, the bet slider, play and continue, free chips, the daily reward, settings,
/// the drop-down menu and the other games. It offers the daily reward and the rating prompt on
/// its own, and asks before the app is left.
class HomeScene : public stage::ui::Widget,
                  public stage::MemberVariableAssigner,
                  public stage::SelectorResolver,
                  public stage::NodeLoaderListener,
                  public stage::WindowLayout {
  public:
    static constexpr const char* kClassName = "HomeScene";
    static constexpr const char* kLayout = "home-scene/HomeScene";
    static constexpr const char* kAnalyticsCategory = "Home scene";
    static constexpr int kGameCount = 9;
    /// The abandon prompt's buttons: a new game (ten bets) and continuing the saved game.
    static constexpr std::size_t kAbandonNewGameButton = 0;
    static constexpr std::size_t kAbandonContinueButton = 1;
    using Loader = stage::CustomNodeLoader<HomeScene, stage::ui::WidgetLoader>;

    /// The lobby of that context: its options (the page asked for) and its navigation.
    static HomeScene* create(AppContextPtr context);
    /// Replaces the running scene with the lobby, fading through black in 0.5 s.
    static void openScene(AppContextPtr context);
    /// The lobby in a new scene (null when its layout cannot be read).
    static stage::Scene* createScene(AppContextPtr context);
    /// The lobby's layout classes; "HomeScene" is made with `context`.
    static void registerLoaders(AppContextPtr context);

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void resume() override;
    void updateMoneyLabel();
    void updateMoneyLabel(long long amount);
    void onBackButtonPressed();

    void onPlayButtonPressed();
    void onContinueButtonPressed();
    void onFreeChipButtonPressed();
    void onDailyRewardButtonPressed();
    void onSettingButtonPressed();
    void onRateButtonPressed();
    void onMoreGamesButtonPressed();
    void onFacebookPageButtonPressed();
    void onButtonLeaderboardPressed();
    /// R opens the statistics, as the menu's leaderboard entry does.
    void listenForKeys();
    void onTutorialButtonPressed();
    /// How to play: the rules pages.
    void onRulesButtonPressed();
    void onButtonMenuPressed();
    void onPromotionButtonPressed();
    void onGameButtonPressed(int number);

    /// The question before a saved game is given up for ten bets.
    void showAbandonPrompt();
    /// The offer of the guided first game (made once, on the first start).
    void showGuidedGameOffer();

    bool onAssignMember(const std::string& memberName, stage::Node* node) override;
    stage::ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                                    stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;
    /// The lobby fills the window; its corners and centre follow through their percent places.
    void layoutForWindow(const stage::Size& win) override;

    stage::ui::Text* getMoneyLabel() const { return moneyLabel_; }
    ExpandedMenu* getExpandedMenu() const { return expandedMenu_; }
    BettingNode* getBettingNode() const { return bettingNode_; }
    stage::Node* getMember(const std::string& name) const;
    WaitingDialog* getWaitingDialog() const { return waiting_.get(); }

  private:
    explicit HomeScene(AppContextPtr context) : context_(std::move(context)) {}
    Navigation& navigation() const { return *context_->navigation; }
    /// The rules pages, whose guided-game button opens the guided table.
    void openRules();
    void cancelPendingPrompts();
    void playClick();
    void track(const std::string& action);
    void hideUnlinkedButtons();
    void runAutomaticPrompts();
    void openDailyRewardOnce(bool always);
    void openRatePromptOnce();
    void openRequestedPage();
    void after(float seconds, const std::string& key, std::function<void()> step);

    AppContextPtr context_;
    std::map<std::string, stage::Node*> members_;
    stage::ui::Text* moneyLabel_ = nullptr;
    stage::Node* nodeChip_ = nullptr;
    stage::Node* nodeScore_ = nullptr;
    stage::Node* buttonContinue_ = nullptr;
    BackgroundSprite* backgroundSprite_ = nullptr;
    stage::Sprite* avatarSprite_ = nullptr;
    BettingNode* bettingNode_ = nullptr;
    ExpandedMenu* expandedMenu_ = nullptr;
    stage::RefPtr<WaitingDialog> waiting_;
    std::unique_ptr<zo::DataHandler> moneyObserver_;
    bool dailyRewardOpenedThisEntry_ = false;
    bool ratePromptOpenedThisEntry_ = false;
    bool abandonAnswered_ = false;
    bool pageOpened_ = false;
};

} // namespace drel
