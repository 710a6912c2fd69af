#pragma once

#include "rules/drel/Card.hpp"
#include "rules/drel/PlayerRanking.hpp"

#include <map>
#include <string>

namespace engine_kiro::drel {

/// One seat of the table: its hand, captured cards, discards, melds and laid-off cards.
class PlayerState {
  public:
    PlayerRanking getRanking() const { return ranking_; }
    float getPoints() const { return points_; }
    CardCollection getCardCollection() const { return collection_; }
    CardCollection getCapturedCollection() const { return captured_collection_; }
    StaticVector<Card, 4> const& getPlayedCollection() const { return played_collection_; }
    Combinations const& getDrelCollection() const { return drel_collection_; }
    CardCollection getConsignedCollection() const { return consigned_collection_; }
    CardCollection getOtherConsignedCollection() const { return other_consigned_collection_; }
    bool hasShown() const { return has_shown_; }
    bool isFinished() const { return ranking_ != PlayerRanking::None; }

    /// Every card the seat accounts for: hand, captured, laid off and its melds, less the cards
    /// others laid off onto its melds.
    CardCollection getOwningCollection() const;
    /// The cards in this seat's melds, including those others laid off onto them.
    CardCollection getDrelCards() const;

    void draw(Card card);
    void play(Card card);
    void capture(Card card);
    /// Takes the victim's last discard and moves the capture's points; returns the amount.
    int capture(PlayerState& victim);
    void show(CardCollection meld);
    void consign(PlayerState& target, CardCollection cards);
    /// Moves this seat's last discard to the end of the other seat's discards.
    void move(PlayerState& other);
    void addPoints(float amount) { points_ += amount; }
    /// Adds the ranking's points (-1, -2, -3 for Second to Fourth) and returns them.
    int addPoints(PlayerRanking ranking);
    /// Sets the ranking and adds its points; InstantWin becomes FullInstantWin on an empty hand
    /// and adds nothing.
    int finish(PlayerRanking ranking);
    /// No meld laid down, no captured card and no meld in hand.
    bool isFrozen() const;
    bool canBomb() const;

    /// Seats are filled in when a game is dealt or loaded.
    void setCardCollection(CardCollection hand) { collection_ = hand; }
    void setRanking(PlayerRanking ranking) { ranking_ = ranking; }
    /// Gives a meld the cards another seat laid off onto it.
    void addToMeld(std::size_t meldIndex, CardCollection cards);

    void save(std::string const& prefix, std::map<std::string, std::string>& map) const;
    /// Reads the keys in order and stops at the first missing or malformed one.
    bool load(std::string const& prefix, std::map<std::string, std::string> const& map);

    friend bool operator==(PlayerState const&, PlayerState const&) = default;

  private:
    PlayerRanking ranking_ = PlayerRanking::None;
    float points_ = 0;
    CardCollection collection_;
    CardCollection captured_collection_;
    StaticVector<Card, 4> played_collection_;
    Combinations drel_collection_;
    CardCollection consigned_collection_;
    CardCollection other_consigned_collection_;
    bool has_shown_ = false;
};

} // namespace engine_kiro::drel
