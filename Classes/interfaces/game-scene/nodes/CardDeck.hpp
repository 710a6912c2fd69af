/*
 * Joins the deck side of the game's protocol with a widget built from a layout, so that one node
 * both receives the stock and displays it with a counter. The layout hands over the child nodes
 * through onAssignMember and onNodeLoaded, and the handle methods are split by game event. The
 * stock arrives as DeckCards with a new game and again with a draw, so the display need not count
 * down by itself.
 */
#pragma once

#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/DataWatch.hpp"
#include "control/core/StateListenerList.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/ui/Text.hpp"
#include "platform/stage/ui/Widget.hpp"
#include "rules/core/CardDeckProtocol.hpp"
#include "rules/drel/StateListeners.hpp"

#include <memory>

namespace drel {

/// The stock in the middle of the table with its card counter. It rebuilds on a new game and a
/// refresh and sends a face-down card to the seat that draws. Main thread only.
class CardDeck : public engine_kiro::core::CardDeckProtocol<Card>,
                 public stage::ui::Widget,
                 public stage::MemberVariableAssigner,
                 public stage::NodeLoaderListener {
  public:
    STAGE_CREATE_FUNC(CardDeck)

    void onNewGame(engine_kiro::drel::DeckCards const& stock);
    void onGameOver();
    /// The deal is animated by the table.
    void dealCards(std::function<void()> done, int playerIndex,
                   std::array<CardCollection, 4> const& hands) override;

    // Null until the layout has assigned it, like the label and the background below.
    CardSpriteCollection* getDeckCollection() const { return deckCollection_; }
    CardSprite* getCardMarker() const { return cardMarker_.get(); }
    stage::ui::Text* getCounterLabel() const { return counterLabel_; }
    stage::Sprite* getCounterBackground() const { return counterBg_; }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

  protected:
    CardDeck() = default;

  private:
    void handleNewGameEvents();
    void handleCardDrawnEvents();
    void handleGameOverEvents();
    void handleRefreshEvents();
    void onCardDrawn(unsigned player, Card card, engine_kiro::drel::DeckCards const& stock);
    void showStock(engine_kiro::drel::DeckCards const& stock);
    void attachMarker();
    void updateCounterBackground(unsigned backStyle);

    // Held by a counted reference, unlike the raw pointers below, so the marker stays alive while
    // it has no parent.
    stage::RefPtr<CardSprite> cardMarker_;
    CardSpriteCollection* deckCollection_ = nullptr;
    stage::ui::Text* counterLabel_ = nullptr;
    stage::Sprite* counterBg_ = nullptr;
    // Empty after construction, so it has to be created before a listener is added.
    std::unique_ptr<engine_kiro::core::StateListenerList> listeners_;
    DataWatch styleWatch_;
};

} // namespace drel
