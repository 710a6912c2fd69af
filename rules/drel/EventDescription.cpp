/*
 * Writes a state event as text by testing it against the known event types one after another until
 * a cast succeeds. The matching branch reads the event's fields by position, so the text depends
 * on the field order of that event type. Cards and combinations are worded by getDescription; the
 * local helpers add separators and a word for empty lists.
 */
#include "rules/drel/EventDescription.hpp"

#include "rules/core/CardDescription.hpp"
#include "rules/drel/State.hpp"

#include <sstream>

namespace engine_kiro::drel {

namespace {

using engine_kiro::getDescription;

std::string describe(Combinations const& melds) {
    // An empty list still reads as a word; otherwise a bar goes between melds but not before the
    // first, so two melds give "A | B".
    if (melds.empty()) {
        return "none";
    }
    std::string text;
    for (auto const& meld : melds) {
        text += text.empty() ? "" : " | ";
        text += getDescription(meld);
    }
    return text;
}

// Discards and the pile keep their order.
template <std::size_t N> std::string describe(StaticVector<Card, N> const& cards) {
    if (cards.empty()) {
        return "empty";
    }
    std::string text;
    for (Card card : cards) {
        text += text.empty() ? "" : " ";
        text += getDescription(card);
    }
    return text;
}

// Null when the event is of another type, which lets the conditions below both test the type and
// bind the typed event.
template <class Event> Event const* as(core::detail::StateEventBase const& event) {
    return dynamic_cast<Event const*>(&event);
}

} // namespace

std::string describeEvent(core::detail::StateEventBase const& event) {
    std::ostringstream out;
    if (auto e = as<NewGameEvent>(event)) {
        out << "NewGame first seat " << e->get<0>();
        // Field 1 holds one entry per seat, and each gets its own line; no other branch adds line
        // breaks.
        for (std::size_t s = 0; s < e->get<1>().size(); ++s) {
            out << "\n  seat " << s << ": " << getDescription(e->get<1>()[s]);
        }
        out << "\n  pile: " << describe(e->get<2>());
    } else if (auto e = as<NextTurnPlayEvent>(event)) {
        out << "NextTurnPlay seat " << e->get<0>() << " captured " << getDescription(e->get<1>());
    } else if (auto e = as<NextTurnDrawEvent>(event)) {
        out << "NextTurnDraw seat " << e->get<0>() << " hand " << getDescription(e->get<1>());
    } else if (auto e = as<NextTurnDrawOrCaptureEvent>(event)) {
        out << "NextTurnDrawOrCapture seat " << e->get<0>() << " offered "
            << getDescription(e->get<1>()) << " hand " << getDescription(e->get<2>());
    } else if (auto e = as<NextTurnShowEvent>(event)) {
        out << "NextTurnShow seat " << e->get<0>() << " hand " << getDescription(e->get<1>());
    } else if (auto e = as<NextTurnConsignEvent>(event)) {
        out << "NextTurnConsign seat " << e->get<0>() << " hand " << getDescription(e->get<1>());
    } else if (auto e = as<CardPlayedEvent>(event)) {
        out << "CardPlayed seat " << e->get<0>() << " plays " << getDescription(e->get<1>())
            << "; hand " << getDescription(e->get<2>()) << "; discards " << describe(e->get<3>());
    } else if (auto e = as<CardDrawnEvent>(event)) {
        // The pile appears only as a card count, while the hand is written out.
        out << "CardDrawn seat " << e->get<0>() << " draws " << getDescription(e->get<1>())
            << "; pile " << e->get<2>().size() << " cards; hand " << getDescription(e->get<3>());
    } else if (auto e = as<CardCapturedEvent>(event)) {
        // Field 0 is the seat that loses the card and field 1 the one that takes it, so the text
        // names them in reverse; field 3 is not printed.
        out << "CardCaptured seat " << e->get<1>() << " takes " << getDescription(e->get<2>())
            << " from seat " << e->get<0>() << "; captured " << getDescription(e->get<4>());
    } else if (auto e = as<CardMovedEvent>(event)) {
        out << "CardMoved " << getDescription(e->get<2>()) << " from seat " << e->get<0>()
            << " to seat " << e->get<1>();
    } else if (auto e = as<CardConsignedEvent>(event)) {
        // Field 1 is the seat whose meld receives the cards, and field 3 is that meld.
        out << "CardConsigned seat " << e->get<0>() << " lays " << getDescription(e->get<2>())
            << " onto seat " << e->get<1>() << "'s " << getDescription(e->get<3>());
    } else if (auto e = as<DrelShownEvent>(event)) {
        out << "DrelShown seat " << e->get<0>() << " lays down " << getDescription(e->get<1>());
    } else if (auto e = as<FinishedEvent>(event)) {
        out << "Finished seat " << e->get<0>() << " " << getDescription(e->get<1>()) << ", "
            << e->get<2>() << " points in hand " << getDescription(e->get<3>()) << "; melds "
            << describe(e->get<4>());
    } else if (auto e = as<PointsChangedEvent>(event)) {
        // The stream writes a minus sign itself but no plus, so one is added: 3 gives +3, 0 gives
        // +0 and -2 stays -2.
        out << "PointsChanged seat " << e->get<0>() << " " << (e->get<1>() >= 0 ? "+" : "")
            << e->get<1>();
    } else if (as<GameOverEvent>(event)) {
        out << "GameOver";
    } else if (as<RefreshEvent>(event)) {
        out << "Refresh";
    } else {
        // An event type not listed above still yields a line, with its id.
        out << "event " << event.getId();
    }
    return out.str();
}

} // namespace engine_kiro::drel
