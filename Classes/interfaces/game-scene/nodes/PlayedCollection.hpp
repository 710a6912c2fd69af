#pragma once

#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "control/core/StateListenerList.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/ui/Widget.hpp"
#include "rules/drel/StateListeners.hpp"

#include <array>
#include <memory>

namespace drel {

class Table;

/// The four discard piles, pile i in front of player i, laid out in play order. Cards fly
/// between the piles and the seats; now and then an item is thrown between avatars.
/// Main thread only.
class PlayedCollection : public stage::ui::Widget,
                         public stage::MemberVariableAssigner,
                         public stage::NodeLoaderListener {
  public:
    static constexpr unsigned kPileCount = 4;
    /// A discard flies from the hand: the pile reads its place there before the seats remove it.
    static constexpr int kDiscardPriority = engine_kiro::core::kFirstListenerPriority;

    STAGE_CREATE_FUNC(PlayedCollection)

    void setTable(Table* table) { table_ = table; }
    void clear();
    void onNewGame() { clear(); }
    void onGameOver();
    /// Orders sprites by their card's place in `discards` (play order).
    static CardSpriteCollection::Comparator
    createComparator(engine_kiro::drel::PlayedCards const& discards);

    // Null has two meanings here: the index is 4 or more, or that pile has not been bound. Callers
    // must test the result either way.
    CardSpriteCollection* getPile(unsigned player) const {
        return player < kPileCount ? piles_[player] : nullptr;
    }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

  protected:
    PlayedCollection() = default;

  private:
    void handleNewGameEvents();
    void handleCardPlayedEvents();
    void handleCardCapturedEvents();
    void handleCardMovedEvents();
    void handleGameOverEvents();
    void handleRefreshEvents();
    void onCardPlayed(unsigned player, Card card, engine_kiro::drel::PlayedCards const& after);
    void onCardCaptured(unsigned victim, unsigned capturer, Card card,
                        engine_kiro::drel::PlayedCards const& after);
    void onCardMoved(unsigned from, unsigned to, Card card,
                     engine_kiro::drel::PlayedCards const& fromAfter,
                     engine_kiro::drel::PlayedCards const& toAfter);
    void onRefresh(engine_kiro::drel::State const& state);
    CardSprite* fly(Card card, engine_kiro::core::Transformation const& from,
                    engine_kiro::core::Transformation const& to, float duration);
    void maybeThrow(unsigned from, unsigned to, int threshold);

    // The braces set the four entries to null, which getPile relies on before the layout is bound.
    std::array<CardSpriteCollection*, kPileCount> piles_{};
    Table* table_ = nullptr;
    // Destroyed together with this widget, because the unique_ptr is its sole owner.
    std::unique_ptr<engine_kiro::core::StateListenerList> listeners_;
};

} // namespace drel
