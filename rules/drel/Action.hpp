#pragma once

#include "rules/drel/Card.hpp"
#include "search/ActionProtocol.hpp"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace engine_kiro::drel {

/// One move of the game: a plain value. Its hash is also its identity in the search, so two
/// Show moves with the same cards are the same move however the cards are grouped.
class Action final : public mcts_kiro::ActionProtocol {
  public:
    enum class Type : std::int32_t {
        Null = 0,
        Draw = 1,
        Capture = 2,
        Play = 3,
        Show = 4,
        Consign = 5,
    };
    static constexpr std::int32_t kLastType = 5;

    Action() = default;
    explicit Action(Type type) : type_(type) {}
    Action(Type type, Card card) : type_(type), card_(card) {}
    Action(Type type, Combinations const& melds) : type_(type), melds_(melds) {}
    Action(Type type, CardCollection cards) : type_(type), cards_(cards) {}

    static Action createNullAction() { return Action(Type::Null); }
    static Action createDrawAction() { return Action(Type::Draw); }
    static Action createCaptureAction() { return Action(Type::Capture); }
    static Action createPlayAction(Card card) { return Action(Type::Play, card); }
    static Action createShowAction(Combinations const& melds) { return Action(Type::Show, melds); }
    static Action createConsignAction(CardCollection cards) { return Action(Type::Consign, cards); }

    Type getType() const { return type_; }
    /// The discarded card of a Play.
    Card getCard() const { return card_; }
    /// The melds of a Show.
    Combinations const& getCombinations() const { return melds_; }
    /// The laid-off cards of a Consign.
    CardCollection getCardCollection() const { return cards_; }

    void dump(std::ostream& out) const override;
    std::string dump() const;
    std::uint64_t hash() const;

    void save(std::string const& prefix, std::map<std::string, std::string>& map) const;
    /// Reads the type and its payload; false (and the action untouched) when a key is missing
    /// or malformed.
    bool load(std::string const& prefix, std::map<std::string, std::string> const& map);

    /// Same type and the same payload, grouping of melds included.
    bool isIdentical(Action const& other) const {
        return type_ == other.type_ && card_ == other.card_ && cards_ == other.cards_ &&
               melds_ == other.melds_;
    }

    /// The same move for the search: equal hashes.
    friend bool operator==(Action const& a, Action const& b) { return a.hash() == b.hash(); }

  private:
    Type type_ = Type::Null;
    Card card_;
    CardCollection cards_;
    Combinations melds_;
};

char const* getDescription(Action::Type type);

} // namespace engine_kiro::drel
