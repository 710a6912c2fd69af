/*
 * Shows, enables and answers the action buttons of one seat. An offer sets which buttons are
 * visible and how many cards may be selected, then for play, show and consign the controller is
 * asked whether the current selection would be accepted. A press hides its button and sends the
 * matching command. Show and consign select the fitting cards beforehand, and press themselves
 * when there are none. The discard on offer is remembered only while a draw-or-take prompt is
 * open.
 */
#include "Classes/interfaces/game-scene/nodes/TurnPrompt.hpp"

#include "Classes/common/Decoration.hpp"
#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/HandSelection.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "control/drel/command/Commands.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "rules/drel/Capture.hpp"
#include "rules/drel/CombinationSearch.hpp"

namespace drel {

namespace rules = engine_kiro::drel;

namespace {

// Height of the hint above the top edge of the capture button, in the button's own units.
constexpr float kHintRise = 10.0f;

void click() {
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::ButtonClick);
}

// A layout may lack a button; the prompt then goes on with the others.
void setShown(stage::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

bool shown(stage::Node const* node) {
    return node != nullptr && node->isVisible();
}

} // namespace

void TurnPrompt::attachCaptureHint() {
    // The button is used directly below, so this may be called only once the layout has bound it.
    stage::ui::Button* capture = seat_.getCaptureButton();
    captureHint_ = stage::Sprite::createWithSpriteFrameName("indicator-arrow.png");
    if (captureHint_ == nullptr) {
        // Without the atlas frame the hint is an empty sprite, so its pulse stays harmless.
        captureHint_ = stage::Sprite::create();
    }
    const stage::Size size = capture->getContentSize();
    // The position is relative to the button: a button of 80 by 40 puts the hint at (40, 50),
    // centred and 10 above the top edge.
    captureHint_->setPosition(size.width * 0.5f, size.height + kHintRise);
    capture->addChild(captureHint_);
}

// Prompts ---------------------------------------------------------------------------------------

void TurnPrompt::offer(bool play, bool draw, bool capture) {
    // Cleared for every kind of offer, so a discard from an earlier prompt cannot linger into a
    // plain play or draw turn.
    offered_.reset();
    setShown(seat_.getPlayButton(), play);
    setShown(seat_.getDrawButton(), draw);
    setShown(seat_.getCaptureButton(), capture);
    setShown(seat_.getShowButton(), false);
    setShown(seat_.getConsignButton(), false);
    selection_.setMultiple(false);
}

void TurnPrompt::offerPlay() {
    offer(true, false, false);
    // Legality is worked out for whichever button is visible, so this has to come after the offer
    // has shown the play button.
    checkLegal();
}

void TurnPrompt::offerDraw() {
    // No legality check follows, because checkLegal handles only play, show and consign; drawing
    // does not depend on the selection.
    offer(false, true, false);
}

void TurnPrompt::offerDrawOrCapture(Card lastDiscard, CardCollection const& hand,
                                    CardCollection const& captured) {
    const bool capturable = rules::canCapture(hand, captured, lastDiscard);
    offer(false, true, capturable);
    if (capturable) {
        // Must stay after offer(), which clears the remembered card. When the discard cannot be
        // taken the value stays empty, and the turn looks like a plain draw.
        offered_ = lastDiscard;
    }
    if (capturable) {
        startCaptureHint();
    }
}

void TurnPrompt::offerShow(CardCollection const& hand, CardCollection const& captured) {
    hideAll();
    selection_.setMultiple(true);
    // The meld search wants free and captured cards apart, so the captured ones are taken out of
    // the hand first.
    const CardCollection melds = UserPlayer::meldUnion(hand - captured, captured);
    // Nothing to show: the prompt answers itself so the game goes on.
    if (melds.isEmpty()) {
        pressShow();
        return;
    }
    // The whole union of melds is lifted before the check, so the button's first state already
    // reflects the proposed selection.
    selection_.selectExactly(melds);
    setShown(seat_.getShowButton(), true);
    checkLegal();
}

void TurnPrompt::offerConsign(CardCollection const& hand, rules::TableCombinations const& melds) {
    hideAll();
    selection_.setMultiple(true);
    const CardCollection fitting = layOffCards(hand, melds);
    // Nothing lays off: the prompt answers itself so the game goes on.
    if (fitting.isEmpty()) {
        pressConsign();
        return;
    }
    selection_.selectExactly(fitting);
    setShown(seat_.getConsignButton(), true);
    checkLegal();
}

CardCollection TurnPrompt::layOffCards(CardCollection const& hand,
                                       rules::TableCombinations const& melds) const {
    CardCollection fitting;
    for (unsigned player = 0; player < melds.size(); ++player) {
        // Cards are laid off on the other seats' melds only.
        if (player == seat_.getPlayerIndex()) {
            // Skipping by index relies on the melds being listed by player index, the same
            // numbering the seat uses.
            continue;
        }
        for (CardCollection const& meld : melds[player]) {
            CardCollection out;
            // The return value is not needed: the cards that fit arrive in the output collection,
            // which starts empty for each meld and is merged into the result.
            rules::canCombine(meld, hand, out);
            fitting |= out;
        }
    }
    return fitting;
}

void TurnPrompt::hideAll() {
    for (stage::Node* button : {static_cast<stage::Node*>(seat_.getPlayButton()),
                                static_cast<stage::Node*>(seat_.getDrawButton()),
                                static_cast<stage::Node*>(seat_.getCaptureButton()),
                                static_cast<stage::Node*>(seat_.getShowButton()),
                                static_cast<stage::Node*>(seat_.getConsignButton())}) {
        setShown(button, false);
    }
    // With no button left there is no discard on offer either, so the two are cleared together.
    offered_.reset();
}

void TurnPrompt::closePlay() {
    setShown(seat_.getPlayButton(), false);
}

void TurnPrompt::closeDraw() {
    // Drawing and taking are two answers to one prompt, so either one withdraws the offer, both
    // buttons and the hint.
    offered_.reset();
    setShown(seat_.getDrawButton(), false);
    setShown(seat_.getCaptureButton(), false);
    stopCaptureHint();
}

void TurnPrompt::checkLegal() {
    rules::Controller* controller = tableController();
    if (controller == nullptr) {
        // Without a controller nothing can be judged, so the buttons keep the enabled state they
        // had.
        return;
    }
    const CardCollection selected = selection_.selectedCards();
    if (stage::ui::Button* play = seat_.getPlayButton(); shown(play)) {
        // The emptiness test must come first, since it keeps begin() from being dereferenced on an
        // empty selection. A play command carries one card, so only the first selected card is
        // tested.
        play->setEnabled(!selected.isEmpty() &&
                         controller->canProcessCommand(rules::command::Play(*selected.begin())));
    } else if (stage::ui::Button* show = seat_.getShowButton(); shown(show)) {
        show->setEnabled(!selected.isEmpty() &&
                         controller->canProcessCommand(rules::command::Show(selected)));
    } else if (stage::ui::Button* consign = seat_.getConsignButton(); shown(consign)) {
        // Consigning nothing is a legal answer: the seat may keep every card.
        consign->setEnabled(controller->canProcessCommand(rules::command::Consign(selected)));
    }
}

// Presses ---------------------------------------------------------------------------------------

void TurnPrompt::send(rules::Controller::Command const& command) {
    // With no controller the command is dropped silently.
    if (rules::Controller* controller = tableController()) {
        controller->processCommand(command);
    }
}

void TurnPrompt::pressPlay() {
    click();
    // Hidden before the command goes out, so that if the command leads straight to a new prompt,
    // this line cannot hide a button that prompt has just shown.
    setShown(seat_.getPlayButton(), false);
    if (CardSprite* card = selection_.topmostSelected()) {
        send(rules::command::Play(*card->getCard()));
    }
}

void TurnPrompt::pressDraw() {
    click();
    // A capture button offered alongside stays until closeDraw, which the seat calls once the
    // drawn card is reported.
    setShown(seat_.getDrawButton(), false);
    send(rules::command::Draw());
}

void TurnPrompt::pressCapture() {
    click();
    stopCaptureHint();
    setShown(seat_.getCaptureButton(), false);
    send(rules::command::Capture());
}

void TurnPrompt::pressShow() {
    click();
    selection_.setMultiple(false);
    setShown(seat_.getShowButton(), false);
    send(rules::command::Show(selection_.selectedCards()));
}

void TurnPrompt::pressConsign() {
    click();
    selection_.setMultiple(false);
    setShown(seat_.getConsignButton(), false);
    send(rules::command::Consign(selection_.selectedCards()));
}

// Capture hint ----------------------------------------------------------------------------------

void TurnPrompt::startCaptureHint() {
    if (captureHint_ == nullptr) {
        return;
    }
    // An earlier pulse is ended first; otherwise two scale actions would run on the same sprite at
    // once.
    captureHint_->stopAllActions();
    // The pulse comes to rest at its own size.
    captureHint_->runAction(Decoration::settling(
        stage::Sequence::create(stage::ScaleTo::create(timings::kHintPulse, 1.3f, 1.5f),
                                stage::ScaleTo::create(timings::kHintPulse, 0.8f, 1.1f),
                                stage::ScaleTo::create(timings::kHintPulse, 1.0f))));
}

void TurnPrompt::stopCaptureHint() {
    if (captureHint_ != nullptr) {
        captureHint_->stopAllActions();
        // Stopping in mid-pulse can leave the arrow stretched, for example at 1.3 by 1.5, so its
        // normal size is put back.
        captureHint_->setScale(1.0f);
    }
}

} // namespace drel
