/*
 * Builds the fixed list of rules pages and hands it out by reference. A page is put together from
 * a short name and its rows, and a row turns card text such as "7♠ 7♦" into real cards with the
 * same parser that callers can use. Titles, texts and captions stay language keys, so the stored
 * list does not depend on the current language.
 */
#include "Classes/interfaces/rules-scene/RulesPages.hpp"

#include <sstream>

namespace drel {

namespace rules = engine_kiro::drel;

namespace {

// The marked text is parsed on its own, so a card to be marked is written in both texts: "9♣ 9♦ 9♥
// 9♠" with "9♠".
RulesRow row(const std::string& caption, const std::string& cards, const std::string& marked = "",
             unsigned faceDown = 0) {
    return {caption, RulesPages::cards(cards), RulesPages::collection(marked), faceDown};
}

// The name forms both keys: "deal" gives rules_deal_title and rules_deal_text.
RulesPage page(const std::string& name, std::vector<RulesRow> rows) {
    return {"rules_" + name + "_title", "rules_" + name + "_text", std::move(rows)};
}

std::vector<RulesPage> makePages() {
    return {
        page("deal", {row("rules_caption_first_hand", "A♠ 4♣ 4♦ 5♦ 6♦ 9♥ 10♠ J♣ Q♥ K♠"),
                      row("rules_caption_stock", "", "", 3)}),
        page("turn", {row("rules_caption_discard_before", "7♥"),
                      row("rules_caption_your_hand", "7♠ 7♦ 2♣ J♠"),
                      row("rules_caption_or_draw", "", "", 1)}),
        page("melds",
             {row("rules_caption_same_rank", "7♠ 7♦ 7♥"), row("rules_caption_run", "4♥ 5♥ 6♥ 7♥"),
              row("rules_caption_ace_low", "A♣ 2♣ 3♣"), row("rules_caption_not_meld", "Q♦ K♦ A♦")}),
        page("lay_down", {row("rules_caption_lay_off_group", "9♣ 9♦ 9♥ 9♠", "9♠"),
                          row("rules_caption_lay_off_run", "3♥ 4♥ 5♥ 6♥ 7♥", "3♥ 7♥")}),
        page("taken", {row("rules_caption_taken", "7♦ 7♠ 7♣", "7♦"),
                       row("rules_caption_cannot_discard", "7♠ 7♣ 9♥", "9♥")}),
        page("instant_win", {row("rules_caption_instant_win", "3♠ 3♣ 3♦ 6♦ 7♦ 8♦ J♥ Q♥ K♥")}),
        page("compensation", {row("rules_caption_third_take", "5♣ 5♦ 5♥", "5♥")}),
        page("burnt", {row("rules_caption_burnt", "A♠ 3♦ 6♣ 8♥ 10♠ Q♦"),
                       row("rules_caption_frozen_win", "8♠ 8♣ 8♦")}),
        page("normal_end", {row("rules_caption_points_low", "A♣ 3♠ 4♦"),
                            row("rules_caption_points_high", "J♦ K♥")}),
        page("chips", {}),
        page("keys", {}),
    };
}

} // namespace

const std::vector<RulesPage>& RulesPages::all() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<RulesPage> pages = makePages();
    return pages;
}

std::vector<rules::Card> RulesPages::cards(const std::string& text) {
    std::vector<rules::Card> out;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        // Each word is compared with the printed text of all 52 values, so getDescription alone
        // decides the spelling. Order and repeats follow the text, and empty text gives no cards.
        for (std::uint32_t value = 0; value < 52; ++value) {
            const rules::Card card(value);
            if (engine_kiro::getDescription(card) == word) {
                out.push_back(card);
            }
        }
    }
    return out;
}

rules::CardCollection RulesPages::collection(const std::string& text) {
    rules::CardCollection out;
    for (rules::Card card : cards(text)) {
        out.add(card);
    }
    return out;
}

} // namespace drel
