#pragma once

#include "rules/core/CardCollection.hpp"
#include "rules/core/CardProtocol.hpp"

#include <cstddef>
#include <functional>

namespace engine_kiro::core {

/// A widget that shows a set of cards. Implementations keep the shown collection equal to the set
/// of their card widgets: addCard marks the card shown, removeCard unmarks it.
template <class Card> class CardCollectionProtocol {
  public:
    using CardWidget = CardProtocol<Card>;
    using Collection = CardCollection<typename Card::RankOrderType, typename Card::SuitOrderType>;
    /// True when the first widget goes before the second.
    using Comparator = std::function<bool(CardWidget const*, CardWidget const*)>;
    using CardVisitor = std::function<bool(CardWidget*)>;

    virtual ~CardCollectionProtocol() = default;
    virtual void addCard(Card const& card) = 0;
    virtual void removeCard(Card const& card) = 0;
    virtual void rearrange(Comparator const& comparator) = 0;
    /// The widget holding the card, scanning from the last index down; null when there is none.
    virtual CardWidget* getCard(Card const& card) const {
        for (std::size_t index = shown_.getSize(); index-- > 0;) {
            CardWidget* widget = getCard(index);
            if (widget != nullptr && widget->getCard() == card) {
                return widget;
            }
        }
        return nullptr;
    }
    virtual CardWidget* getCard(std::size_t index) const = 0;

    Collection const& getCardCollection() const { return shown_; }

    void addCollection(Collection const& cards) {
        for (Card card : cards) {
            addCard(card);
        }
    }
    void removeCollection(Collection const& cards) {
        for (Card card : cards) {
            removeCard(card);
        }
    }
    void removeAllCards() { removeCollection(shown_); }
    /// Touches only the cards that differ: the stale ones go first, then the new ones come.
    void setCardCollection(Collection const& cards) {
        removeCollection(shown_ - cards);
        addCollection(cards - shown_);
    }
    /// Visits getCard(0), getCard(1), ... and stops at the first visit that returns false.
    void enumerateCards(CardVisitor const& visit) const {
        for (std::size_t index = 0; index < shown_.getSize(); ++index) {
            if (!visit(getCard(index))) {
                return;
            }
        }
    }

    /// Orders two widgets by the values of their cards, ascending; both must hold a card.
    static Comparator const& getDefaultCardComparator() {
        static Comparator const comparator = [](CardWidget const* a, CardWidget const* b) {
            return *a->getCard() < *b->getCard();
        };
        return comparator;
    }

  protected:
    void markShown(Card const& card) { shown_.add(card); }
    void markHidden(Card const& card) { shown_.remove(card); }

  private:
    Collection shown_;
};

} // namespace engine_kiro::core
