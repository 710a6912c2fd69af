/*
 * Turns a move into display text, a number and key/value entries, and reads it back from such
 * entries. The type picks which single payload counts: the card of a Play, the melds of a Show or
 * the card set of a Consign; the other types carry none. Equality of moves is equality of hash(),
 * so a change to the number changes which moves the search merges. save and load share their key
 * names and must be changed together.
 */
#include "rules/drel/Action.hpp"

#include "rules/core/CardDescription.hpp"
#include "rules/drel/Serialization.hpp"

#include <sstream>

namespace engine_kiro::drel {

namespace {

// Draw and Capture swap their codes relative to their type values.
std::uint64_t hashCode(Action::Type type) {
    switch (type) {
    case Action::Type::Draw:
        return 2;
    case Action::Type::Capture:
        return 1;
    // The remaining types keep their enum value, so the codes run from 0 to 5 without a clash.
    default:
        return static_cast<std::uint64_t>(type);
    }
}

// The union forgets how the melds are split and in which order they come, which makes regrouped
// Show moves hash alike.
CardCollection unionOf(Combinations const& melds) {
    CardCollection all;
    for (auto const& meld : melds) {
        all |= meld;
    }
    return all;
}

} // namespace

void Action::dump(std::ostream& out) const {
    switch (type_) {
    case Type::Null:
        break;
    case Type::Draw:
        out << "DRAW";
        break;
    case Type::Capture:
        out << "CAPTURE";
        break;
    case Type::Play:
        // The qualifier is needed because the getDescription of this namespace, which takes a
        // Type, would hide the outer overloads from ordinary lookup.
        out << "PLAY " << engine_kiro::getDescription(card_);
        break;
    case Type::Show:
        out << "SHOW";
        for (auto const& meld : melds_) {
            out << ' ' << engine_kiro::getDescription(meld);
        }
        break;
    case Type::Consign:
        out << "CONSIGN " << engine_kiro::getDescription(cards_);
        break;
    }
}

std::string Action::dump() const {
    std::ostringstream out;
    dump(out);
    return out.str();
}

std::uint64_t Action::hash() const {
    std::uint64_t mask = 0;
    switch (type_) {
    case Type::Play:
        mask = card_.getMask();
        break;
    case Type::Show:
        mask = unionOf(melds_).getMask();
        break;
    case Type::Consign:
        mask = cards_.getMask();
        break;
    default:
        break;
    }
    // Type codes stay below 8, so the factor 8 moves the card mask clear of them and neither part
    // can alter the other. A Show whose cards have mask 7 gives 4 + 8 * 7 = 60, while a Draw gives
    // just 2.
    return hashCode(type_) + 8 * mask;
}

void Action::save(std::string const& prefix, std::map<std::string, std::string>& map) const {
    // Inside a member named save the unqualified name would find only the member, hence the
    // qualifier here and in load.
    engine_kiro::save(map, prefix + "type", static_cast<int>(type_));
    switch (type_) {
    case Type::Play:
        engine_kiro::save(map, prefix + "played_card", card_);
        break;
    case Type::Show:
        engine_kiro::saveArray(map, prefix + "shown_collection", melds_);
        break;
    case Type::Consign:
        engine_kiro::save(map, prefix + "consigned_collection", cards_);
        break;
    default:
        break;
    }
}

bool Action::load(std::string const& prefix, std::map<std::string, std::string> const& map) {
    // Reading into a fresh Action also leaves the payloads the new type does not use at their
    // defaults; a leftover card or meld would make isIdentical differ.
    Action loaded;
    if (!engine_kiro::load(map, prefix + "type", loaded.type_)) {
        return false;
    }
    switch (loaded.type_) {
    case Type::Play:
        if (!engine_kiro::loadSingleCard(map, prefix + "played_card", loaded.card_)) {
            return false;
        }
        break;
    case Type::Show:
        if (!engine_kiro::loadArray(map, prefix + "shown_collection", loaded.melds_)) {
            return false;
        }
        break;
    case Type::Consign:
        if (!engine_kiro::load(map, prefix + "consigned_collection", loaded.cards_)) {
            return false;
        }
        break;
    default:
        break;
    }
    *this = loaded;
    return true;
}

char const* getDescription(Action::Type type) {
    switch (type) {
    case Action::Type::Null:
        return "NULL";
    case Action::Type::Draw:
        return "DRAW";
    case Action::Type::Capture:
        return "CAPTURE";
    case Action::Type::Play:
        return "PLAY";
    case Action::Type::Show:
        return "SHOW";
    case Action::Type::Consign:
        return "CONSIGN";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

} // namespace engine_kiro::drel
