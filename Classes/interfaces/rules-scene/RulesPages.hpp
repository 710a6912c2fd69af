#pragma once

#include "rules/drel/Card.hpp"

#include <string>
#include <vector>

namespace drel {

/// One row of a rules page's picture: a caption and cards, face up, with some of them marked
/// (a taken card, a card laid off) and a number of face-down cards (the stock) after them.
struct RulesRow {
    std::string captionKey;
    std::vector<engine_kiro::drel::Card> cards;
    engine_kiro::drel::CardCollection marked;
    unsigned faceDown = 0;
};

/// A page of the rules: its title, its text and the rows of its picture.
struct RulesPage {
    std::string titleKey;
    std::string textKey;
    std::vector<RulesRow> rows;
};

/// The rules of the game as pages a newcomer reads in order: the deal, a turn, melds, laying
/// down and off, taken cards, each way a game ends, chips and bets, and the table's keys. The
/// texts are keys of the current language; the pictures are real cards.
class RulesPages {
  public:
    static const std::vector<RulesPage>& all();
    /// Cards written as the game prints them, "9♠ 10♦ A♥", separated by spaces. Words that are
    /// no card are skipped.
    static std::vector<engine_kiro::drel::Card> cards(const std::string& text);
    static engine_kiro::drel::CardCollection collection(const std::string& text);
};

} // namespace drel
