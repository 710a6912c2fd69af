/*
 * Builds the sentences of the status line and the asides by choosing a string key and its
 * arguments for a situation, then handing both to the language switcher through one private
 * helper. Cards are turned into words first, so a string receives finished text. Nothing is stored
 * between calls, so they can come in any order.
 */
#include "Classes/interfaces/game-scene/nodes/TableStatus.hpp"

#include "Classes/common/LanguageSwitcher.hpp"

namespace drel {

std::string TableStatus::text(Language language, const char* key,
                              std::initializer_list<std::string> arguments) {
    return LanguageSwitcher::getInstance().getText(language, key,
                                                   std::vector<std::string>(arguments));
}

std::string TableStatus::cardText(Card card) {
    return engine_kiro::getDescription(card);
}

std::string TableStatus::cardsText(CardCollection const& cards) {
    std::string out;
    for (Card card : cards) {
        // The separator goes in front of every card but the first, so two cards give "9♦ 10♦" with
        // no space at either end; an empty collection gives an empty string.
        out += (out.empty() ? "" : " ") + cardText(card);
    }
    return out;
}

std::string TableStatus::yourTurn(Language language, Prompt prompt, const std::string& owner,
                                  std::optional<Card> offer) {
    switch (prompt) {
    case Prompt::Play:
        return text(language, "status_your_turn_play");
    case Prompt::Draw:
        return text(language, "status_your_turn_draw");
    case Prompt::DrawOrTake:
        // The take wording needs both an owner and a card, so a prompt without an offer falls back
        // to the plain draw sentence.
        if (offer) {
            return text(language, "status_your_turn_draw_or_take", {owner, cardText(*offer)});
        }
        return text(language, "status_your_turn_draw");
    case Prompt::Show:
        return text(language, "status_your_turn_show");
    case Prompt::LayOff:
        return text(language, "status_your_turn_lay_off");
    }
    return {};
}

std::string TableStatus::thinking(Language language, const std::string& name) {
    return text(language, "status_thinking", {name});
}

std::string TableStatus::disabledReason(Language language, Prompt prompt,
                                        CardCollection const& selected, bool accepted) {
    if (accepted) {
        return {};
    }
    switch (prompt) {
    case Prompt::Play:
        // The reason is chosen from the prompt and from whether anything is selected; the selected
        // cards themselves are not examined here.
        return text(language, selected.isEmpty() ? "reason_play_nothing_lifted"
                                                 : "reason_play_keeps_taken_card");
    case Prompt::Show:
        return text(language,
                    selected.isEmpty() ? "reason_show_nothing_lifted" : "reason_show_not_a_meld");
    case Prompt::LayOff:
        return text(language, "reason_lay_off_fits_nothing");
    // Draw prompts have no reason text, so they give an empty string even when accepted is false.
    case Prompt::Draw:
    case Prompt::DrawOrTake:
        break;
    }
    return {};
}

std::string TableStatus::drew(Language language) {
    return text(language, "aside_drew");
}

std::string TableStatus::played(Language language, Card card) {
    return text(language, "aside_played", {cardText(card)});
}

std::string TableStatus::took(Language language, Card card) {
    return text(language, "aside_took", {cardText(card)});
}

std::string TableStatus::laidDown(Language language, CardCollection const& meld) {
    return text(language, "aside_laid_down", {cardsText(meld)});
}

std::string TableStatus::laidOff(Language language, Card card) {
    return text(language, "aside_laid_off", {cardText(card)});
}

} // namespace drel
