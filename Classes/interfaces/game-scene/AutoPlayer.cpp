/*
 * Plays the human's seat by feeding touches or key presses to the director. Each update takes one
 * path: it deals with a finished game, runs one queued step, or starts or polls a search for the
 * prompt on screen. A move that comes out of the search is checked with the game controller and
 * split into card toggles followed by a button press. These steps wait in a queue and run one per
 * tap gap, finding the seat, cards and buttons anew when they run. The queue and the search are
 * dropped as soon as a game is finished.
 */
#include "Classes/interfaces/game-scene/AutoPlayer.hpp"

#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/game-scene/TableKeyboard.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "control/drel/command/Commands.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Log.hpp"
#include "rules/drel/AiFactory.hpp"

#include <algorithm>

namespace drel {

namespace rules = engine_kiro::drel;

namespace {

constexpr std::uint32_t kIterations = 300;

bool usable(stage::ui::Button const* button) {
    return button != nullptr && button->isVisible() && button->isEnabled();
}

} // namespace

AutoPlayer::AutoPlayer(GameScene* scene) : scene_(scene) {
    parameter_.time = 2000;
    parameter_.threadCount = 1;
    parameter_.treeCount = 1;
    parameter_.iterationCount = kIterations;
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::tapAt(const stage::Vec2& world) {
    stage::Director* director = stage::Director::getInstance();
    // Callers give world points while the touch is handed over in window coordinates. Began and
    // Ended at the same point make a tap and not a drag.
    const stage::Vec2 window = director->convertToUI(world);
    director->handleTouch(stage::TouchPhase::Began, window);
    director->handleTouch(stage::TouchPhase::Ended, window);
}

stage::Vec2 AutoPlayer::centreOf(const stage::Node* node) {
    const stage::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

UserPlayer* AutoPlayer::human() const {
    Table* table = scene_->getTable();
    return table ? table->getUserPlayer() : nullptr;
}

bool AutoPlayer::promptShown() const {
    UserPlayer* seat = human();
    // A seat that takes no touches has no prompt, even while one of its buttons is still showing.
    if (seat == nullptr || !seat->isTouchEnabled()) {
        return false;
    }
    for (stage::ui::Button* button :
         {seat->getPlayButton(), seat->getDrawButton(), seat->getCaptureButton(),
          seat->getShowButton(), seat->getConsignButton()}) {
        // A visible but disabled button counts as a prompt; usable() asks for both when the press
        // comes.
        if (button != nullptr && button->isVisible()) {
            return true;
        }
    }
    return false;
}

void AutoPlayer::update(float dt) {
    // Runs down on every call, even before the game has started, and may fall below zero; the code
    // only asks whether it is still positive.
    wait_ -= dt;
    if (!scene_->hasStarted()) {
        return;
    }
    stage::ui::Button* next = scene_->getContinueButton();
    stage::ui::Button* over = scene_->getGameOverButton();
    const bool finished = (next && next->isVisible()) || (over && over->isVisible());
    // Counts on the change from playing to finished, so results that stay up for many frames add
    // one game. The message appears only when the count reaches the limit.
    if (finished && !wasFinished_ && ++gamesFinished_ == gameLimit_) {
        STAGE_LOG_INFO("autoplay: %u games played; the results stay on screen", gamesFinished_);
    }
    wasFinished_ = finished;
    overFor_ = finished ? overFor_ + dt : 0.0f;
    if (finished) {
        // Queued taps and a running search belong to the game that has ended and must not act on
        // the next one.
        plan_.clear();
        search_.reset();
        if (gameLimit_ != 0 && gamesFinished_ >= gameLimit_) {
            return;
        }
        // Both delays must pass: the results have been up for 2.2 seconds, and 2.2 seconds have
        // gone since the last attempt to continue. The second keeps a button that stays visible
        // from being pressed every frame.
        if (overFor_ < kContinueDelay || wait_ > 0.0f) {
            return;
        }
        wait_ = kContinueDelay;
        // The game-over button is left alone and the handler decides what follows. It is called
        // again after each further delay for as long as the button stays visible.
        if (over && over->isVisible()) {
            if (broke_) {
                broke_();
            }
            return;
        }
        if (press(next)) {
            ++taps_;
        }
        return;
    }
    // A move under way is finished before the table is looked at again, so no new search starts
    // between its taps.
    if (!plan_.empty()) {
        runPlan();
        return;
    }
    rules::State const* state = tableState();
    // Index 0 is the human's seat. Dropping the search here keeps a result worked out for this
    // prompt from being played at a later one.
    if (state == nullptr || state->isOver() || state->getNextPlayerIndex() != 0 || !promptShown()) {
        search_.reset();
        return;
    }
    if (!search_) {
        search_ = std::make_unique<engine_kiro::core::GenericAi<rules::State>>(
            rules::makeSearchFunction(parameter_));
        search_->computeMove(*state);
        // The gap is set when the search starts, so the time spent thinking counts towards the
        // pause before the first tap.
        wait_ = std::max(wait_, kTapGap);
        return;
    }
    std::unique_ptr<rules::Action> move = search_->getComputedMove();
    // The search stays in place and is asked again in the next frame.
    if (!move) {
        return;
    }
    search_.reset();
    planMove(*move);
}

void AutoPlayer::runPlan() {
    if (wait_ > 0.0f) {
        return;
    }
    // Taken off the queue before it runs, so a step that fails is not tried again; it is only left
    // out of the tap count.
    std::function<bool()> step = std::move(plan_.front());
    plan_.pop_front();
    if (step()) {
        ++taps_;
    }
    wait_ = kTapGap;
}

// Asks the controller about the command that matches the action, without sending it. Show takes
// one collection, so the separate melds are merged first. An action type with no command here is
// refused.
bool AutoPlayer::uiAccepts(rules::Action const& action) const {
    rules::Controller* controller = tableController();
    if (controller == nullptr) {
        return false;
    }
    switch (action.getType()) {
    case rules::Action::Type::Draw:
        return controller->canProcessCommand(rules::command::Draw());
    case rules::Action::Type::Capture:
        return controller->canProcessCommand(rules::command::Capture());
    case rules::Action::Type::Play:
        return controller->canProcessCommand(rules::command::Play(action.getCard()));
    case rules::Action::Type::Show: {
        rules::CardCollection cards;
        for (rules::CardCollection const& meld : action.getCombinations()) {
            cards |= meld;
        }
        return controller->canProcessCommand(rules::command::Show(cards));
    }
    case rules::Action::Type::Consign:
        return controller->canProcessCommand(rules::command::Consign(action.getCardCollection()));
    default:
        return false;
    }
}

bool AutoPlayer::planSelection(rules::CardCollection const& wanted) {
    UserPlayer* seat = human();
    if (seat == nullptr || seat->getHoldingCollection() == nullptr) {
        return false;
    }
    for (CardSprite* sprite : seat->getHoldingCollection()->getCardSprites()) {
        const Card card = *sprite->getCard();
        // Equal means the card is already right: wanted and lifted, or neither. With A and B
        // lifted and B and C wanted, A and C are toggled and B is left alone.
        if (wanted.contains(card) == seat->isSelected(sprite)) {
            continue;
        }
        // With single selection a tap on the wanted card drops every other one.
        if (!seat->isMultipleSelection() && !wanted.contains(card)) {
            continue;
        }
        // The step keeps the card and not its sprite, because it runs later and toggle() then
        // finds the sprite in the hand as it is.
        plan_.push_back([this, card] { return toggle(card); });
    }
    return true;
}

bool AutoPlayer::press(stage::ui::Button* button) {
    if (!usable(button)) {
        return false;
    }
    if (keyboard_ == nullptr) {
        tapAt(centreOf(button));
        return true;
    }
    return sendKeys(keyboard_->keysToPress(button));
}

bool AutoPlayer::toggle(Card card) {
    if (keyboard_ != nullptr) {
        return sendKeys(keyboard_->keysToToggle(card));
    }
    UserPlayer* hand = human();
    CardSpriteCollection* fan = hand ? hand->getHoldingCollection() : nullptr;
    CardSprite* target = fan ? fan->getCardSprite(card) : nullptr;
    if (target == nullptr) {
        return false;
    }
    // The left strip of a card stays uncovered by its right neighbour.
    const auto& sprites = fan->getCardSprites();
    const auto& targets = fan->getTargets();
    const std::size_t index =
        std::size_t(std::find(sprites.begin(), sprites.end(), target) - sprites.begin());
    const stage::Size size = target->getContentSize();
    float visible = size.width;
    // With a card 80 wide whose neighbour starts 30 to the right, 30 is visible and the tap lands
    // 15 from the left edge. The last card has no neighbour and is tapped in its middle, at 40.
    // The lower bound of 2 keeps the point off the very edge when cards almost coincide.
    if (index + 1 < targets.size()) {
        visible = std::min(size.width, targets[index + 1].x - targets[index].x);
    }
    tapAt(target->convertToWorldSpace({std::max(2.0f, visible / 2), size.height * 0.4f}));
    return true;
}

// Each key goes down and up through the director, as the desktop shell sends it.
bool AutoPlayer::sendKeys(const std::vector<stage::EventKeyboard::KeyCode>& keys) {
    stage::Director* director = stage::Director::getInstance();
    for (stage::EventKeyboard::KeyCode code : keys) {
        director->handleKey(static_cast<int>(code), true);
        director->handleKey(static_cast<int>(code), false);
    }
    // No keys means the keyboard offers no way to do it, which makes the step count as failed.
    return !keys.empty();
}

void AutoPlayer::planMove(rules::Action const& chosen) {
    rules::Action move = chosen;
    if (!uiAccepts(move)) {
        rules::State const* state = tableState();
        if (state == nullptr) {
            return;
        }
        // The first action the controller takes stands in for the refused one. When there is none,
        // the move of the search is planned all the same.
        for (rules::Action const& candidate : state->getActions()) {
            if (uiAccepts(candidate)) {
                move = candidate;
                break;
            }
        }
    }
    // Stores the getter and not the button, so the button is looked up after the selection steps
    // queued before it have run.
    auto pressButton = [this](stage::ui::Button* (UserPlayer::*getter)() const) {
        plan_.push_back([this, getter] {
            UserPlayer* seat = human();
            stage::ui::Button* button = seat ? (seat->*getter)() : nullptr;
            return press(button);
        });
    };
    switch (move.getType()) {
    case rules::Action::Type::Draw:
        pressButton(&UserPlayer::getDrawButton);
        break;
    case rules::Action::Type::Capture:
        pressButton(&UserPlayer::getCaptureButton);
        break;
    case rules::Action::Type::Play: {
        rules::CardCollection one;
        one.add(move.getCard());
        // Queued ahead of the button, since the press acts on whatever is selected at that moment.
        planSelection(one);
        pressButton(&UserPlayer::getPlayButton);
        break;
    }
    case rules::Action::Type::Show: {
        rules::CardCollection cards;
        for (rules::CardCollection const& meld : move.getCombinations()) {
            cards |= meld;
        }
        planSelection(cards);
        pressButton(&UserPlayer::getShowButton);
        break;
    }
    case rules::Action::Type::Consign:
        planSelection(move.getCardCollection());
        pressButton(&UserPlayer::getConsignButton);
        break;
    default:
        break;
    }
}

} // namespace drel
