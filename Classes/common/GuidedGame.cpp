/*
 * Builds the fixed opening position of a teaching game and words the advice given during it and at
 * its end. deal() sets the human's ten cards by hand and spreads the others by a seeded shuffle.
 * noteFor() and endNote() then read a position and turn it into a text in the current language,
 * without changing that position. Two flags shared by the whole process steer the table: request()
 * raises one that takeRequest() consumes, while setRunning() sets the other separately. Whether
 * the game was already offered is kept in stored data instead.
 */
#include "Classes/common/GuidedGame.hpp"

#include "Classes/common/Coach.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/Points.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace drel {

namespace rules = engine_kiro::drel;
using Type = rules::Action::Type;

namespace {

constexpr unsigned kHuman = 0;
// The other hands and the stock come from this shuffle of the cards left, the same every time.
constexpr std::uint32_t kShuffle = 2027;
bool requested = false;
bool running = false;

// The language is asked for at each call, so a note follows a change of language. An empty
// argument list still goes through the formatting overload, which turns "%%" into "%".
std::string words(const std::string& key, const std::vector<std::string>& arguments = {}) {
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    return texts.getText(texts.getCurrentLanguage(), key, arguments);
}

rules::CardCollection cardsOf(std::initializer_list<std::uint32_t> values) {
    rules::CardCollection cards;
    for (std::uint32_t value : values) {
        cards.add(rules::Card(value));
    }
    return cards;
}

// Card value: rank (A = 0 ... K = 12) times 4 plus suit (♠ 0, ♣ 1, ♦ 2, ♥ 3).
constexpr std::uint32_t card(std::uint32_t rank, std::uint32_t suit) {
    return rank * 4 + suit;
}

// The loose card of the hand that costs the most, the good discard of a beginner.
std::optional<rules::Card> costliestLooseCard(const rules::State& state) {
    const rules::PlayerState& player = state.getPlayerState(kHuman);
    rules::CardCollection melded;
    rules::fragmentCombinations(player.getCardCollection(), player.getCapturedCollection(),
                                [&](rules::CardCollection const& meld) {
                                    melded |= meld;
                                    return true;
                                });
    std::optional<rules::Card> best;
    // Walking the legal actions rather than the hand keeps out a card that may not be discarded
    // now. The strict comparison keeps the earlier card when two cost the same.
    for (const rules::Action& action : state.getActions()) {
        if (action.getType() == Type::Play && !melded.contains(action.getCard()) &&
            (!best || rules::calculatePoints(action.getCard()) > rules::calculatePoints(*best))) {
            best = action.getCard();
        }
    }
    return best;
}

std::string rankingWords(rules::PlayerRanking ranking) {
    switch (ranking) {
    case rules::PlayerRanking::First:
        return words("log_rank_first");
    case rules::PlayerRanking::Second:
        return words("log_rank_second");
    case rules::PlayerRanking::Third:
        return words("log_rank_third");
    case rules::PlayerRanking::Fourth:
        return words("log_rank_fourth");
    case rules::PlayerRanking::Burnt:
        return words("log_rank_burnt");
    case rules::PlayerRanking::InstantWin:
    case rules::PlayerRanking::FullInstantWin:
        return words("log_rank_instant_win");
    case rules::PlayerRanking::Compensating:
        return words("log_rank_compensating");
    case rules::PlayerRanking::Released:
        return words("log_rank_released");
    // A ranking without a case of its own is worded as lost, so a new ranking needs a case here if
    // that would mislead.
    default:
        return words("log_rank_lost");
    }
}

} // namespace

rules::State GuidedGame::deal() {
    // 4♥ 5♥ 6♥ is a meld; 7♠ 7♦ and 9♣ 10♣ each wait for one card; K♠ and Q♥ are the loose
    // cards to discard first.
    const rules::CardCollection mine =
        cardsOf({card(3, 3), card(4, 3), card(5, 3), card(6, 0), card(6, 2), card(8, 1), card(9, 1),
                 card(12, 0), card(1, 2), card(11, 3)});
    std::vector<rules::Card> rest;
    // Leaving out the human's ten cards keeps a card from being dealt twice: 52 - 10 = 42 remain.
    for (std::uint32_t value = 0; value < 52; ++value) {
        if (!mine.contains(rules::Card(value))) {
            rest.push_back(rules::Card(value));
        }
    }
    // The engine is local and freshly seeded, so earlier deals or other random draws have no
    // effect on this one.
    std::mt19937 shuffle(kShuffle);
    std::shuffle(rest.begin(), rest.end(), shuffle);
    rules::State state;
    state.setCardCollection(kHuman, mine);
    std::size_t next = 0;
    for (unsigned seat = 1; seat < rules::State::kPlayerCount; ++seat) {
        rules::CardCollection hand;
        for (int i = 0; i < 9; ++i) {
            hand.add(rest[next++]);
        }
        state.setCardCollection(seat, hand);
    }
    // Takes what the other hands left, in shuffled order. Three other hands of nine use 27 of the
    // 42 cards and leave 15, exactly the capacity here; changing a hand size changes this count
    // too.
    engine_kiro::StaticVector<rules::Card, 15> deck;
    while (next < rest.size()) {
        deck.push_back(rest[next++]);
    }
    state.setDeckCollection(deck);
    return state;
}

void GuidedGame::request() {
    requested = true;
}

// Reads and clears in one go, so one request turns a single table into the guided game and the
// next one is ordinary again.
bool GuidedGame::takeRequest() {
    const bool was = requested;
    requested = false;
    return was;
}

bool GuidedGame::isRunning() {
    return running;
}

void GuidedGame::setRunning(bool value) {
    running = value;
}

// Asking does not mark the offer as made; until markOffered() is called the answer stays true.
bool GuidedGame::shouldOffer() {
    return !zo::get<keys::GuidedGameOffered>();
}

void GuidedGame::markOffered() {
    zo::set<keys::GuidedGameOffered>(true);
}

std::string GuidedGame::noteFor(const rules::State& state) {
    if (state.isOver() || state.getNextPlayerIndex() != int(kHuman)) {
        return {};
    }
    const auto actions = state.getActions();
    if (actions.empty()) {
        return {};
    }
    // The first legal action alone decides which note is given, so the order of getActions()
    // matters wherever a prompt mixes kinds of action.
    switch (actions.front().getType()) {
    case Type::Play: {
        const std::optional<rules::Card> loose = costliestLooseCard(state);
        // The arguments fill the text's "%" signs in order: first the card, then its cost in
        // points. Without a loose card the text names none.
        return loose ? words("guided_discard", {engine_kiro::getDescription(*loose),
                                                std::to_string(rules::calculatePoints(*loose))})
                     : words("guided_discard_any");
    }
    case Type::Capture:
        return Coach::reason(state, rules::Action::createCaptureAction()) + " " +
               words("guided_take");
    case Type::Draw:
        return words("guided_draw");
    case Type::Show:
        return words("guided_show");
    case Type::Consign:
        return Coach::layOffs(state, kHuman).isEmpty() ? words("guided_no_lay_off")
                                                       : words("guided_lay_off");
    case Type::Null:
        break;
    }
    return {};
}

std::string GuidedGame::endNote(const rules::State& state) {
    const rules::PlayerState& me = state.getPlayerState(kHuman);
    // Rounded to whole points, with a plus put before gains only: 12.4 reads "+12", -3 reads "-3"
    // and 0 stays "0".
    const long long points = std::llround(me.getPoints());
    // The order of the arguments must match the text: ranking, points won or lost, then the cost
    // of the cards still in hand.
    return words("guided_end",
                 {rankingWords(me.getRanking()), (points > 0 ? "+" : "") + std::to_string(points),
                  std::to_string(rules::calculatePoints(me.getCardCollection()))});
}

} // namespace drel
