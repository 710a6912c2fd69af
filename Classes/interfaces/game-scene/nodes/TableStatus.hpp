#pragma once

#include "Classes/components/Language.hpp"
#include "rules/drel/Card.hpp"

#include <initializer_list>

#include <optional>
#include <string>

namespace drel {

using engine_kiro::drel::Card;
using engine_kiro::drel::CardCollection;

/// The words of the table's status line and of the computer seats' asides, from the strings
/// files: whose turn it is, what the human may do, why an offered button is greyed, and what a
/// computer seat just did. Pure texts; the nodes that show them are the game scene's.
class TableStatus {
  public:
    enum class Prompt { Play, Draw, DrawOrTake, Show, LayOff };

    /// "Your turn: draw from the stock, or take Khang's 9♦" and the like; `owner` is the name
    /// of the seat whose discard is offered.
    static std::string yourTurn(Language language, Prompt prompt, const std::string& owner = {},
                                std::optional<Card> offer = {});
    /// "Duy is thinking".
    static std::string thinking(Language language, const std::string& name);
    /// Why the prompt's button is greyed for this selection; empty when it is not.
    static std::string disabledReason(Language language, Prompt prompt,
                                      CardCollection const& selected, bool accepted);
    /// What a computer seat just did, shown beside it for a moment.
    static std::string drew(Language language);
    static std::string played(Language language, Card card);
    static std::string took(Language language, Card card);
    static std::string laidDown(Language language, CardCollection const& meld);
    static std::string laidOff(Language language, Card card);
    /// A card as the table writes it: "9♦".
    static std::string cardText(Card card);
    static std::string cardsText(CardCollection const& cards);

  private:
    static std::string text(Language language, const char* key,
                            std::initializer_list<std::string> arguments = {});
};

} // namespace drel
