#pragma once

#include "Classes/interfaces/game-scene/nodes/AvatarSprite.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/Emoji.hpp"
#include "Classes/interfaces/game-scene/nodes/FinishingAnimation.hpp"
#include "Classes/interfaces/game-scene/nodes/PointsLabel.hpp"
#include "control/core/ControllerManager.hpp"
#include "control/core/StateListenerList.hpp"
#include "platform/stage/WindowLayout.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"
#include "platform/stage/ui/Widget.hpp"
#include "rules/drel/CardPlayerProtocol.hpp"
#include "rules/drel/StateListeners.hpp"

#include <array>
#include <memory>

namespace drel {

class Table;

/// A seat at the table: avatar, money, meld slots, result badge and the deal hooks, driven by
/// the game's events. The human's seat and the computer seats extend it. A seat registers
/// itself under its player index while it is in the scene. Main thread only.
class CardPlayer : public engine_kiro::drel::CardPlayerProtocol,
                   public engine_kiro::core::ControllerListenerProtocol,
                   public stage::ui::Widget,
                   public stage::NodeLoaderListener,
                   public stage::SelectorResolver,
                   public stage::MemberVariableAssigner,
                   public stage::WindowLayout {
  public:
    static constexpr unsigned kMeldSlots = 3;
    static constexpr float kMeldSpread = 18.0f;
    static constexpr const char* kPointsLabelName = "pointsLabel";

    ~CardPlayer() override;

    virtual void onDealingCardStarted();
    virtual void onDealingCardFinished();
    /// World placement of one of this seat's cards; the neutral placement when it has none.
    engine_kiro::core::Transformation getCardTransformation(Card const& card) const override = 0;
    virtual void onCardDealt(unsigned playerIndex, Card card);
    virtual void onRecivedCardDeal();
    /// The deal target in the seat marker's parent space.
    virtual stage::Vec2 getCardDealPosition() const;
    /// The deal target in world space (through the marker's own parent).
    stage::Vec2 getCardDealWorldPosition() const;
    /// World position where thrown items land.
    virtual stage::Vec2 getAvatarPosition() const = 0;
    virtual bool initWithParams(unsigned playerIndex);

    void onEnter() override;
    void onExit() override;
    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;
    /// The seat's places follow the seat's container; the seats whose fans depend on the
    /// window's width lay those out again.
    void layoutForWindow(const stage::Size&) override {}
    /// Takes the result badge and the floating amount away (the results panel shows them).
    void hideResultMarks();

    void onNextTurn(unsigned playerIndex);
    void onFinished(PlayerRanking ranking);
    void onMoneyChanged(long long amount, bool isHuman);
    void showEmoji(long long amount);
    void handleAnChot();
    virtual void refreshUI();

    /// The money change of a points change: points x bet, doubled for the human under the lucky
    /// star, in exact integers.
    static long long moneyForPoints(float points, unsigned playerIndex);

    AvatarSprite* getAvatar() const { return avatarSprite_; }
    FinishingAnimation* getFinishingAnimation() const { return finishingAnimation_; }
    CardSpriteCollection* getMeldSlot(unsigned slot) const {
        return slot < kMeldSlots ? drelCollections_[slot] : nullptr;
    }
    Emoji* getEmoji() const { return emoji_; }
    Table* getTable() const;

  protected:
    CardPlayer() = default;

    /// Adds the listeners of this kind of seat. Called on entering the scene after the ones every
    /// seat has, so that for one event the seat's own listener comes after the shared one.
    virtual void subscribeSeat() = 0;

    engine_kiro::core::StateListenerList& listeners() { return *listeners_; }
    bool isMe(unsigned player) const { return player == getPlayerIndex(); }
    long long storedMoney() const;

    AvatarSprite* avatarSprite_ = nullptr;
    PointsLabel* pointsLabel_ = nullptr;
    FinishingAnimation* finishingAnimation_ = nullptr;
    CardSprite* cardBackground_ = nullptr;
    stage::Node* emotionContainer_ = nullptr;
    std::array<CardSpriteCollection*, kMeldSlots> drelCollections_{};
    Emoji* emoji_ = nullptr;

  private:
    void subscribe();
    void handleNewGameEvents();
    void handleNextTurnPlayEvents();
    void handleNextTurnDrawEvents();
    void handleNextTurnDrawOrCaptureEvents();
    void handleNextTurnShowEvents();
    void handleNextTurnConsignEvents();
    void handleCardConsignedEvents();
    void handleDrelShownEvents();
    void handlePointsChangedEvents();
    void handleFinishedEvents();
    void handleGameOverEvents();
    void handleRefreshEvents();
    stage::Node* labelParent();
    void removeFloatingLabel();
    void onCardConsigned(unsigned consigner, Card card, CardCollection const& meld);
    void onDrelShown(CardCollection const& meld);
    void onRefresh(engine_kiro::drel::State const& state);
    CardSprite* flyInto(Card card, engine_kiro::core::Transformation const& from,
                        engine_kiro::core::Transformation const& to, float duration);

    std::unique_ptr<engine_kiro::core::StateListenerList> listeners_;
    bool registered_ = false;
};

} // namespace drel
