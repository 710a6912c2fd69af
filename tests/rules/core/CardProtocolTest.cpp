/*
 * Checks that card widgets, and collections of them, act on real differences and ignore repeated
 * values. RecordingCard counts the hooks that the CardProtocol setters trigger, and RecordingFan
 * owns such widgets and logs each request. A call such as setCardCollection enters the base, comes
 * back through the addCard and removeCard overrides, and leaves its trace in the log and the
 * widget vector, which the tests compare.
 */
#include "rules/core/CardProtocol.hpp"
#include "rules/core/CardCollectionProtocol.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Card = engine_kiro::core::Card<>;
using Collection = engine_kiro::core::CardCollection<>;
using engine_kiro::core::CardCollectionProtocol;
using engine_kiro::core::CardProtocol;
using engine_kiro::core::Transformation;

class RecordingCard : public CardProtocol<Card> {
  public:
    Transformation getTransformation() const override { return {}; }
    int cardChanges = 0;
    int stateChanges = 0;

  protected:
    void onCardChanged() override { ++cardChanges; }
    void onCardStateChanged() override { ++stateChanges; }
};

// A fan of card widgets that logs every add and remove.
class RecordingFan : public CardCollectionProtocol<Card> {
  public:
    void addCard(Card const& card) override {
        auto widget = std::make_unique<RecordingCard>();
        // The card is set before the widget joins the vector, so code that dereferences getCard on
        // a stored widget, as the comparator lambda below does, finds a value.
        widget->setCard(card);
        widgets.push_back(std::move(widget));
        markShown(card);
        log.push_back("+" + std::to_string(card.getValue()));
    }
    void removeCard(Card const& card) override {
        std::erase_if(widgets, [&](auto const& widget) { return widget->getCard() == card; });
        markHidden(card);
        log.push_back("-" + std::to_string(card.getValue()));
    }
    void rearrange(Comparator const& comparator) override {
        // Sorting moves the owning pointers and not the widgets, so raw widget pointers stay valid
        // across a rearrange.
        std::sort(widgets.begin(), widgets.end(),
                  [&](auto const& a, auto const& b) { return comparator(a.get(), b.get()); });
    }
    using CardCollectionProtocol<Card>::getCard;
    CardWidget* getCard(std::size_t index) const override { return widgets.at(index).get(); }

    std::vector<std::unique_ptr<RecordingCard>> widgets;
    std::vector<std::string> log;
};

TEST(CardProtocolTest, SettingAnEqualCardOrStateReportsNothing) {
    RecordingCard widget;
    EXPECT_FALSE(widget.hasCard());
    EXPECT_EQ(widget.getCardState(), 0);
    widget.setCard(Card(5));
    widget.setCard(Card(5));
    widget.setCard(Card(6));
    // 5, 5, 6 gives two changes: the first card counts as one, the repeated 5 does not.
    EXPECT_EQ(widget.cardChanges, 2);
    widget.setCardState(1);
    widget.setCardState(1);
    EXPECT_TRUE(widget.isFaceUp());
    widget.setCardState(2);
    EXPECT_FALSE(widget.isFaceUp());
    EXPECT_EQ(widget.stateChanges, 2);
}

TEST(CardCollectionProtocolTest, SetCardCollectionRemovesStaleCardsFirstAndLeavesSharedOnes) {
    RecordingFan fan;
    fan.setCardCollection(Collection{Card(9), Card(1), Card(5)});
    // Drops the three additions of the setup, so that the log holds the difference alone.
    fan.log.clear();
    fan.setCardCollection(Collection{Card(5), Card(2), Card(0), Card(10)});
    // From {1, 5, 9} to {0, 2, 5, 10}: 1 and 9 go first, then 0, 2 and 10 come, both in ascending
    // order. The shared 5 appears in neither half, so its widget is kept.
    EXPECT_EQ(fan.log, (std::vector<std::string>{"-1", "-9", "+0", "+2", "+10"}));
    EXPECT_EQ(fan.getCardCollection(), (Collection{Card(0), Card(2), Card(5), Card(10)}));
    fan.log.clear();
    fan.setCardCollection(fan.getCardCollection());
    EXPECT_TRUE(fan.log.empty());
}

TEST(CardCollectionProtocolTest, DefaultLookupFindsTheLastWidgetHoldingTheCard) {
    RecordingFan fan;
    fan.addCollection(Collection{Card(3), Card(4)});
    EXPECT_EQ(fan.getCard(Card(4)), fan.widgets[1].get());
    EXPECT_EQ(fan.getCard(Card(7)), nullptr);
}

TEST(CardCollectionProtocolTest, EnumerationStopsAtTheFirstFalse) {
    RecordingFan fan;
    fan.addCollection(Collection{Card(30), Card(20), Card(10)});
    fan.rearrange([](auto const* a, auto const* b) { return *a->getCard() > *b->getCard(); });
    std::vector<unsigned> seen;
    fan.enumerateCards([&](CardProtocol<Card>* widget) {
        seen.push_back(widget->getCard()->getValue());
        // True means continue: after 30 the size is 1, so the walk goes on; after 20 it is 2, so
        // 10 is not visited.
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (std::vector<unsigned>{30, 20}));
    fan.rearrange(RecordingFan::getDefaultCardComparator());
    EXPECT_EQ(fan.getCard(std::size_t{0})->getCard(), Card(10));
    fan.removeAllCards();
    EXPECT_TRUE(fan.getCardCollection().isEmpty());
    EXPECT_TRUE(fan.widgets.empty());
}

} // namespace
