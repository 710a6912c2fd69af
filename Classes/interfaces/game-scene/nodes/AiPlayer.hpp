#pragma once

#include "Classes/interfaces/game-scene/nodes/CardPlayer.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/RefPtr.hpp"

#include <array>
#include <chrono>

namespace drel {

/// A computer opponent's seat: avatar, name and money, a fan of backs for the hidden hand, the
/// captured cards face up, and the revealed hand at the end. On its turn it asks the controller
/// to think; the controller plays the move. Main thread only.
class AiPlayer : public CardPlayer {
  public:
    /// What the seat last did, beside its avatar (null before its first move).
    stage::Label* getAside() const { return aside_.get(); }

    static constexpr unsigned kBackCount = 13;
    /// The seat takes a drawn or captured card before the stock and the discard piles let it go.
    static constexpr int kDrawnPriority = engine_kiro::core::kFirstListenerPriority;

    static AiPlayer* create(unsigned playerIndex);
    bool initWithParams(unsigned playerIndex) override;

    /// The search time of the stored difficulty; levels past the table take its last entry.
    static std::chrono::milliseconds searchTime();
    static std::chrono::milliseconds searchTime(unsigned difficulty);

    void onNewGame(CardCollection const& hand);
    void onGameOver();
    void updateCards(unsigned count) const;
    void updateCardSpriteCollection(CardCollection const& hand);
    void refreshUI() override;
    void refreshProfile();
    void generateProfile();
    engine_kiro::core::Transformation getCardTransformation(Card const& card) const override;
    stage::Vec2 getAvatarPosition() const override;
    void onTouchButtonPressed();
    void onDealingCardStarted() override;
    void onRecivedCardDeal() override;
    void onDealingCardFinished() override;
    void resume() override;

    CardSpriteCollection* getHoldingCollection() const { return holdingCollection_; }
    CardSpriteCollection* getCapturedCollection() const { return capturedCollection_; }
    CardSprite* getBack(unsigned index) const {
        return index < kBackCount ? backs_[index] : nullptr;
    }
    unsigned visibleBackCount() const;
    /// The hand written out as card names ("empty" for none).
    const std::string& getHandDescription() const { return handDescription_; }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;
    void layoutForWindow(const stage::Size& win) override;
    stage::ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                                    stage::Node* node) override;

  protected:
    AiPlayer() = default;

  private:
    static float handWidth(const stage::Size& win);
    void placeMelds(const stage::Size& win);
    /// What the seat just did, in words beside its avatar for a moment.
    void showAside(const std::string& text);
    stage::RefPtr<stage::Label> aside_;
    void think(std::chrono::milliseconds pace) const;
    void subscribeSeat() override;
    void listenToDeal();
    void listenToTurns();
    void listenToOwnMoves();
    void listenToGameEnd();
    void showCaptured(CardCollection const& captured);
    void dropFromHand(CardCollection const& cards);

    stage::ui::Text* infoLabel_ = nullptr;
    CardSpriteCollection* holdingCollection_ = nullptr;
    CardSpriteCollection* capturedCollection_ = nullptr;
    CardSprite* cardSprite_ = nullptr;
    std::array<CardSprite*, kBackCount> backs_{};
    std::string handDescription_;
};

} // namespace drel
