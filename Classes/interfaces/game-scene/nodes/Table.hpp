#pragma once

#include "platform/stage/RefPtr.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"
#include "platform/stage/ui/Widget.hpp"

#include <functional>
#include <vector>

namespace drel {

class AnChotNode;
class CardDeck;
class CardPlayer;
class PlayedCollection;
class UserPlayer;

/// The table: four seats (each one container below the table), the stock, the discard piles and
/// the capture banner. It deals with an animation and throws items between avatars.
/// Main thread only.
class Table : public stage::ui::Widget,
              public stage::NodeLoaderListener,
              public stage::MemberVariableAssigner,
              public stage::SelectorResolver {
  public:
    static constexpr unsigned kDealtCards = 37;
    /// Below this window width the whole table shrinks, so that seats, piles and melds keep
    /// apart; above the widest, the seats stay at that width around the felt instead of moving
    /// out to the window's edges.
    static constexpr float kRoomyWidth = 530.0f;
    static constexpr float kWidestLayout = 580.0f;

    /// The table's scale in a window of this design size.
    static float layoutScale(const stage::Size& win);
    /// The size the seats are laid out in, in the table's own units.
    static stage::Size layoutSize(const stage::Size& win);
    /// Scales, sizes and centres the table for a window of this design size.
    void fitToWindow(const stage::Size& win);

    STAGE_CREATE_FUNC(Table)

    /// Deals 37 cards starting at seat `first` (10 to it, 9 to the others), then calls `done`.
    void ChiaBai(std::function<void()> done, unsigned first);
    /// Ends a running deal at once in the state its last frame leaves: every card still in
    /// flight lands at its seat, the stock shows, the deal sound stops and `done` runs, once.
    /// False when no deal runs.
    bool skipDeal();
    void notify(const std::function<void(CardPlayer*)>& call);
    void notifyCardFlyFinish(unsigned playerIndex);
    void notifyAnChot();
    /// `player0_` when it is the human's seat, else null.
    UserPlayer* getUserPlayer() const;
    CardDeck* getCardDeck() const { return cardDeck_; }
    PlayedCollection* getPlayedCollection() const { return playedCollection_; }
    AnChotNode* getAnChotNode() const { return nodeAnChot_; }
    CardPlayer* getPlayer(unsigned index) const;
    const std::vector<CardPlayer*>& getPlayers() const { return players_; }
    void clearPlayedCollection();
    /// One thrown item between the avatars of two seats (0-3); nothing for other indices.
    void throwItems(unsigned from, unsigned to);
    void pause() override;
    void resume() override;
    bool isDealing() const { return dealing_; }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;

  protected:
    Table() = default;

  private:
    /// A card of the deal on its way to a seat; it lands once, by its flight or by a skip.
    struct DealtCard {
        stage::RefPtr<stage::Node> sprite;
        unsigned seat = 0;
        bool landed = false;
    };

    void landDealtCard(std::size_t index);
    void finishDeal();

    CardPlayer* player0_ = nullptr;
    CardPlayer* player1_ = nullptr;
    CardPlayer* player2_ = nullptr;
    CardPlayer* player3_ = nullptr;
    CardDeck* cardDeck_ = nullptr;
    AnChotNode* nodeAnChot_ = nullptr;
    stage::Node* leftAnchor_ = nullptr;
    stage::Node* rightAnchor_ = nullptr;
    PlayedCollection* playedCollection_ = nullptr;
    std::vector<CardPlayer*> players_;
    std::vector<DealtCard> dealtCards_;
    std::function<void()> dealDone_;
    bool dealing_ = false;
};

} // namespace drel
