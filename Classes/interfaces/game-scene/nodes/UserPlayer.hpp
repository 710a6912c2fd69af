#pragma once

#include "Classes/interfaces/game-scene/nodes/CardPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/HandGesture.hpp"
#include "Classes/interfaces/game-scene/nodes/HandSelection.hpp"
#include "Classes/interfaces/game-scene/nodes/TurnPrompt.hpp"
#include "control/drel/Controller.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/ui/Button.hpp"

#include <optional>
#include <vector>

namespace drel {

/// The human's seat at the bottom: the hand as a large centred fan the player taps to select
/// cards, the sort button and the action buttons the current turn allows. The seat keeps the
/// hand in display order and follows the game's events; which cards are lifted is its
/// `HandSelection`, which buttons a prompt offers and what a press sends its `TurnPrompt`.
/// Main thread only.
class UserPlayer : public CardPlayer {
  public:
    static constexpr int kSelectedTag = 11;
    static constexpr int kUnselectedTag = 12;
    /// The hand takes a drawn or captured card before the stock and the discard piles let it go.
    static constexpr int kDrawnPriority = engine_kiro::core::kFirstListenerPriority;
    /// A laid-off card leaves the hand only after its flight has read where it stood there.
    static constexpr int kConsignedPriority = engine_kiro::core::kLastListenerPriority;

    static UserPlayer* create();

    engine_kiro::core::Transformation getCardTransformation(Card const& card) const override;
    stage::Vec2 getAvatarPosition() const override;
    void onDealingCardStarted() override;
    void onRecivedCardDeal() override;
    void onDealingCardFinished() override;
    void refreshUI() override;
    bool initWithParams(unsigned playerIndex) override;
    virtual bool init() override;
    void resume() override;
    void pause() override;

    /// The layout's buttons call these through their click selectors.
    stage::ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                                    stage::Node* node) override;
    void onPlayButtonPressed();
    void onDrawButtonPressed();
    void onShowButtonPressed();
    void onConsignButtonPressed();
    void onCaptureButtonPressed();
    void onSortButtonPressed();

    void onNextTurnPlay();
    void onNextTurnDraw();
    void onNextTurnDrawOrCapture(Card lastDiscard, CardCollection const& hand,
                                 CardCollection const& captured);
    void onNextTurnShow(CardCollection const& hand, CardCollection const& captured);
    void onNextTurnConsign(CardCollection const& hand,
                           engine_kiro::drel::TableCombinations const& melds);

    void checkLegal();
    void sortHandle();
    void updateCardSpriteCollection();
    void highlightButtonCapture();
    void stopHighlightButtonCapture();
    void highlightCardCollection(CardCollection const& cards);
    /// The union of the melds the hand's free cards make with the captured ones; false if none.
    bool hasDrelFromHoldingcollection(CardCollection& out) const;
    void highlightDrelAndSortHoldingCollectionAfterDrawCard();
    void highlightDrelAndSortHoldingCollectionAfterCaptureCard();
    PlayerRanking getRank() const { return ranking_; }

    /// The card of the hand under a point in world space, or null.
    CardSprite* cardAt(stage::Vec2 location) const { return selection_.cardAt(location); }
    /// Whether the prompt on screen offers this button.
    static bool isOffered(stage::ui::Button const* button);
    /// The discard a draw-or-take prompt offers to take, while it is offered.
    std::optional<Card> offeredCard() const { return prompt_.offeredCard(); }
    /// The sprite of the discard a draw-or-take prompt offers, or null.
    CardSprite* offeredDiscard() const;
    /// Moves a card of the hand to this place of the hand order (0 first).
    void moveInHand(Card card, std::size_t place);
    /// A card dropped on the discard pile: played when it may be, else it goes back lifted.
    void playDropped(CardSprite* sprite);
    const HandGesture& getGesture() const { return gesture_; }

    /// Selects or deselects a card of the hand as a tap does (sound and legality included).
    void toggleCard(CardSprite* sprite) { selection_.toggle(sprite); }
    bool isSelected(CardSprite const* sprite) const { return HandSelection::isSelected(sprite); }
    CardCollection getSelectedCards() const { return selection_.selectedCards(); }
    const std::vector<Card>& getHandOrder() const { return handOrder_; }
    CardCollection getCapturedSet() const { return captured_; }
    bool isMultipleSelection() const { return selection_.isMultiple(); }
    bool isTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }

    CardSpriteCollection* getHoldingCollection() const { return holdingCollection_; }
    stage::ui::Button* getPlayButton() const { return playButton_; }
    stage::ui::Button* getDrawButton() const { return drawButton_; }
    stage::ui::Button* getShowButton() const { return showButton_; }
    stage::ui::Button* getConsignButton() const { return consignButton_; }
    stage::ui::Button* getCaptureButton() const { return captureButton_; }
    stage::ui::Button* getSortButton() const { return sortButton_; }
    stage::Sprite* getCaptureHint() const { return prompt_.captureHint(); }

    /// The union of the melds the free cards make together with all the captured ones.
    static CardCollection meldUnion(CardCollection const& free, CardCollection const& captured);

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;
    void layoutForWindow(const stage::Size& win) override;

  protected:
    UserPlayer() = default;

  private:
    bool onCardTouchBegan(stage::Touch* touch, stage::Event* event);
    void onNewGame(CardCollection const& hand);
    void onGameOver();
    void placeForWindow(const stage::Size& win);
    void placeButtons(float tableWidth);
    void subscribeSeat() override;
    void listenToDeal();
    void listenToPrompts();
    void listenToOwnMoves();
    void listenToGameEnd();
    void removeFromHand(Card card);
    void unmarkDrawnCard();
    void arrive(Card card, float flight, bool captured);
    CardCollection meldsContaining(std::optional<Card> card) const;
    void sortAndHighlight(CardCollection const& melds);

    stage::ui::Button* playButton_ = nullptr;
    stage::ui::Button* drawButton_ = nullptr;
    stage::ui::Button* showButton_ = nullptr;
    stage::ui::Button* consignButton_ = nullptr;
    stage::ui::Button* captureButton_ = nullptr;
    stage::ui::Button* sortButton_ = nullptr;
    CardSpriteCollection* holdingCollection_ = nullptr;
    stage::Vec2 handPlace_;
    stage::Vec2 sortPlace_;
    stage::RefPtr<stage::EventListenerTouchOneByOne> touchListener_;

    std::vector<Card> handOrder_;
    CardCollection captured_;
    std::optional<Card> lastDrawn_;
    std::optional<Card> lastCaptured_;
    PlayerRanking ranking_ = PlayerRanking::None;

    HandSelection selection_{*this};
    TurnPrompt prompt_{*this, selection_};
    HandGesture gesture_{*this};
};

} // namespace drel
