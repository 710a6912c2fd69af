/*
 * Works out one line of text from the table's present state and shows it in a label. refresh()
 * asks describe() for a status and an optional reason, stores both, and displays the reason in its
 * own colour if there is one. describe() keeps no state: it reads the seat's visible buttons, the
 * lifted cards and the seat to move, so refresh() has to be called again whenever one of these
 * changes.
 */
#include "Classes/interfaces/game-scene/nodes/StatusLine.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/PlayerProfile.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "control/drel/command/Commands.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "rules/drel/State.hpp"

namespace drel {

namespace rules = engine_kiro::drel;

namespace {

constexpr float kFontSize = 8.5f;
constexpr float kLineWidth = 340.0f;
const stage::Color3B kStatusColour(255, 244, 200);
const stage::Color3B kReasonColour(255, 196, 140);

// Tests the node's own flag only, not its ancestors; a null button counts as not shown.
bool shown(stage::Node const* node) {
    return node != nullptr && node->isVisible();
}

stage::Label* makeLine() {
    stage::Label* line = stage::Label::createWithTTF("", "DejaVuSans-Bold.ttf", kFontSize);
    line->enableOutline(stage::Color4B(0, 0, 0, 200), 1);
    line->setMaxLineWidth(kLineWidth);
    line->setAlignment(stage::TextHAlignment::CENTER, stage::TextVAlignment::CENTER);
    return line;
}

// The seat whose discard pile holds the offered card.
unsigned ownerOf(rules::State const& state, Card card) {
    for (unsigned player = 0; player < state.getPlayerCount(); ++player) {
        for (Card discard : state.getPlayerState(player).getPlayedCollection()) {
            if (discard == card) {
                return player;
            }
        }
    }
    // If no pile holds the card, the last seat is named, index 3 in a game of four, so the caller
    // always gets an index it can look up.
    return state.getPlayerCount() - 1;
}

} // namespace

StatusLine* StatusLine::create() {
    auto* line = new StatusLine();
    if (line->init()) {
        // The caller gets a node it does not own: it must be added to a parent or retained before
        // the autorelease pool drains.
        line->autorelease();
        return line;
    }
    delete line;
    return nullptr;
}

bool StatusLine::init() {
    if (!Node::init()) {
        return false;
    }
    line_ = makeLine();
    addChild(line_.get());
    return true;
}

std::string StatusLine::seatName(unsigned player) {
    const auto& profiles = PlayerProfile::AllProfiles;
    const unsigned profile = zo::get<keys::ComputerProfile>(player);
    // A stored profile number past the end falls back to the first profile: with 5 profiles, 7
    // becomes 0.
    return profiles[profile < profiles.size() ? profile : 0].getName();
}

std::pair<std::string, std::string> StatusLine::describe(Table const& table) {
    rules::State const* state = tableState();
    UserPlayer* seat = table.getUserPlayer();
    if (state == nullptr || seat == nullptr || state->isOver() || table.isDealing()) {
        return {};
    }
    const Language language = LanguageSwitcher::getInstance().getCurrentLanguage();
    using Prompt = TableStatus::Prompt;
    const CardCollection selected = seat->getSelectedCards();
    // Called only for a button that shown() has accepted, so the pointer is not null here.
    auto withReason = [&](Prompt prompt, stage::ui::Button const* button) {
        return std::make_pair(
            TableStatus::yourTurn(language, prompt),
            TableStatus::disabledReason(language, prompt, selected, button->isEnabled()));
    };
    // The first visible button decides the text, so the order of these tests is their priority.
    if (shown(seat->getPlayButton())) {
        return withReason(Prompt::Play, seat->getPlayButton());
    }
    if (shown(seat->getShowButton())) {
        return withReason(Prompt::Show, seat->getShowButton());
    }
    if (shown(seat->getConsignButton())) {
        return withReason(Prompt::LayOff, seat->getConsignButton());
    }
    // Tested before the draw button, since the prompt for an offered card covers both drawing and
    // taking; the plain draw prompt is left for when nothing is offered.
    if (shown(seat->getCaptureButton()) && seat->offeredCard()) {
        const Card offer = *seat->offeredCard();
        return {TableStatus::yourTurn(language, Prompt::DrawOrTake,
                                      seatName(ownerOf(*state, offer)), offer),
                {}};
    }
    if (shown(seat->getDrawButton())) {
        return {TableStatus::yourTurn(language, Prompt::Draw), {}};
    }
    const int next = state->getNextPlayerIndex();
    // Seat 0 is the human, so only higher seats are reported as thinking. Testing the sign first
    // keeps a negative index from becoming a huge one in the cast.
    if (next > 0 && unsigned(next) < state->getPlayerCount()) {
        return {TableStatus::thinking(language, seatName(unsigned(next))), {}};
    }
    return {};
}

void StatusLine::refresh(Table const& table) {
    const auto [status, reason] = describe(table);
    // Between the human's move and the next prompt the line keeps what it said.
    rules::State const* state = tableState();
    // An empty status is ignored only while seat 0 is to move in a running game. Once the game is
    // over, gone or dealing, it goes through and clears the line.
    if (status.empty() && state != nullptr && !state->isOver() && !table.isDealing() &&
        state->getNextPlayerIndex() == 0) {
        return;
    }
    status_ = status;
    reason_ = reason;
    const std::string& shown = reason.empty() ? status : reason;
    // The label is touched only when its text differs, which makes frequent calls cheap.
    if (line_->getString() != shown) {
        line_->setString(shown);
        line_->setColor(reason.empty() ? kStatusColour : kReasonColour);
    }
}

} // namespace drel
