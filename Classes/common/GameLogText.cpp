/*
 * Puts log entries into sentences of one language. lines walks the previous and the current game
 * through addGame, and line picks the sentence for each entry's kind, filling it with seat names,
 * cards, melds and points from the small helpers. All wording comes from LanguageSwitcher by key,
 * in the language given to the constructor, so the text does not depend on the language currently
 * chosen.
 */
#include "Classes/common/GameLogText.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/PlayerProfile.hpp"
#include "Classes/components/DataKeys.hpp"

#include <cmath>

namespace drel {

namespace rules = engine_kiro::drel;
using Kind = GameLog::Kind;

namespace {

// The seat addressed as "you", and the one whose drawn cards are named.
constexpr unsigned kHuman = 0;

std::string cardText(rules::Card card) {
    return engine_kiro::getDescription(card);
}

std::string cardsText(rules::CardCollection cards) {
    return engine_kiro::getDescription(cards);
}

const char* rankingKey(rules::PlayerRanking ranking) {
    switch (ranking) {
    case rules::PlayerRanking::First:
        return "log_rank_first";
    case rules::PlayerRanking::Second:
        return "log_rank_second";
    case rules::PlayerRanking::Third:
        return "log_rank_third";
    case rules::PlayerRanking::Fourth:
        return "log_rank_fourth";
    case rules::PlayerRanking::Burnt:
        return "log_rank_burnt";
    case rules::PlayerRanking::InstantWin:
    case rules::PlayerRanking::FullInstantWin:
        return "log_rank_instant_win";
    case rules::PlayerRanking::LostToInstantWin:
        return "log_rank_lost";
    case rules::PlayerRanking::Compensating:
        return "log_rank_compensating";
    case rules::PlayerRanking::Released:
        return "log_rank_released";
    case rules::PlayerRanking::None:
        break;
    }
    // None ends up here too, so a key is returned for whatever ranking an entry holds.
    return "log_rank_lost";
}

} // namespace

GameLogText::GameLogText(Language language, SeatNames names)
    : language_(language), names_(std::move(names)) {}

// The returned function reads the stored profile at each call, so a later change of profile shows
// in the next text made. A stored index past the end falls back to the first profile: with 12
// profiles, 15 gives profile 0.
GameLogText::SeatNames GameLogText::storedSeatNames() {
    return [](unsigned seat) {
        const auto& profiles = PlayerProfile::AllProfiles;
        const unsigned index = zo::get<keys::ComputerProfile>(seat);
        return profiles[index < profiles.size() ? index : 0].getName();
    };
}

std::string GameLogText::text(const std::string& key,
                              const std::vector<std::string>& arguments) const {
    return LanguageSwitcher::getInstance().getText(language_, key, arguments);
}

// names_ is tested before it is called because calling an empty std::function throws; without
// names, every seat reads as "you".
std::string GameLogText::subject(unsigned seat) const {
    return seat == kHuman || !names_ ? text("log_you") : names_(seat);
}

// The same choice for a seat that something is done to, with a separate key since many languages
// use another form of "you" there.
std::string GameLogText::object(unsigned seat) const {
    return seat == kHuman || !names_ ? text("log_you_object") : names_(seat);
}

std::string GameLogText::melds(const rules::Combinations& laid) const {
    std::string out;
    for (std::size_t i = 0; i < laid.size(); ++i) {
        if (i > 0) {
            out += text("log_and");
        }
        out += cardsText(laid[i]);
    }
    return out;
}

// The joining word depends on out, not on owner, because seats that took nothing are skipped. With
// cards laid onto seats 1 and 3, it appears once, before the part for seat 3.
std::string GameLogText::layOff(const GameLog::Entry& entry) const {
    std::string out;
    for (unsigned owner = 0; owner < entry.laidOff.size(); ++owner) {
        if (entry.laidOff[owner].isEmpty()) {
            continue;
        }
        if (!out.empty()) {
            out += text("log_and");
        }
        out += text("log_onto", {cardsText(entry.laidOff[owner]), object(owner)});
    }
    return out;
}

// llround takes halves away from zero, so 2.5 reads "+3" and -2.5 reads "-3". Only a plus has to
// be added, as to_string writes the minus itself. Both 1 and -1 take the singular, and zero takes
// the plural without a sign.
std::string GameLogText::points(float amount) const {
    const long long whole = std::llround(amount);
    const std::string number = (whole > 0 ? "+" : "") + std::to_string(whole);
    return text(whole == 1 || whole == -1 ? "log_point" : "log_points", {number});
}

std::string GameLogText::pointsLine(const GameLog::Entry& entry) const {
    std::string out;
    for (unsigned seat = 0; seat < entry.points.size(); ++seat) {
        if (seat > 0) {
            out += ", ";
        }
        out += subject(seat) + " " + points(entry.points[seat]);
    }
    return text("log_game_points", {out});
}

std::string GameLogText::line(const GameLog::Entry& entry) const {
    switch (entry.kind) {
    case Kind::NewGame:
        return text("log_new_game", {subject(entry.seat)});
    case Kind::Continued:
        return text("log_continued");
    case Kind::Draw:
        // Only the person's own draws show their card: the others' are hidden at the table.
        return entry.seat == kHuman ? text("log_draw_card", {subject(kHuman), cardText(entry.card)})
                                    : text("log_draw", {subject(entry.seat)});
    // Of the points in the entry, only the taker's are told.
    case Kind::Capture:
        return text("log_capture", {subject(entry.seat), cardText(entry.card), object(entry.other),
                                    points(entry.points[entry.seat])});
    case Kind::Moved:
        return text("log_moved", {cardText(entry.card), object(entry.seat), object(entry.other)});
    case Kind::Play:
        return text("log_play", {subject(entry.seat), cardText(entry.card)});
    // Empty melds mean that the prompt passed without a lay-down, as GameLog::closePrompts writes
    // it; an empty Consign below means the same for a lay-off.
    case Kind::Show:
        return entry.melds.empty() ? text("log_show_none", {subject(entry.seat)})
                                   : text("log_show", {subject(entry.seat), melds(entry.melds)});
    case Kind::Consign:
        return entry.cards.isEmpty() ? text("log_consign_none", {subject(entry.seat)})
                                     : text("log_consign", {subject(entry.seat), layOff(entry)});
    case Kind::WinAtOnce:
        return text("log_win_at_once", {subject(entry.seat), melds(entry.melds)});
    case Kind::Finished:
        return text("log_finished",
                    {subject(entry.seat), text(rankingKey(entry.ranking)),
                     std::to_string(entry.handPoints),
                     entry.cards.isEmpty() ? text("log_empty_hand") : cardsText(entry.cards)});
    case Kind::Points:
        return pointsLine(entry);
    }
    return {};
}

// A game without entries gets no heading either, so the first game ever logged is not preceded by
// an empty "previous game" section.
void GameLogText::addGame(const GameLog::Entries& entries, const std::string& heading,
                          std::vector<std::string>& out) const {
    if (entries.empty()) {
        return;
    }
    out.push_back(heading);
    for (const GameLog::Entry& entry : entries) {
        out.push_back(line(entry));
    }
}

std::vector<std::string> GameLogText::lines(const GameLog& log) const {
    std::vector<std::string> out;
    // GameLogPanel::showLines recognises headings by comparing lines with the texts of these same
    // two keys, so a key changed here must be changed there as well.
    addGame(log.previousGame(), text("log_previous_game"), out);
    addGame(log.currentGame(), text("log_current_game"), out);
    return out;
}

std::string GameLogText::plainText(const GameLog& log) const {
    std::string out;
    for (const std::string& entry : lines(log)) {
        out += entry + "\n";
    }
    return out;
}

} // namespace drel
