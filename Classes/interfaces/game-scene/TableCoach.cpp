/*
 * Marks the human's cards with chances and keeps one note label over the table, both driven by the
 * listeners that listen() registers. Each prompt first closes a pending lay-off, then clears the
 * old badges, and last lets a running guided game write its note. To judge a missed meld or
 * lay-off, a copy of the state is taken at the prompt and compared with the human's move once that
 * is known. Every note goes through the same label, so the latest showNote() replaces the one
 * before it, and guide() is therefore called last.
 */
#include "Classes/interfaces/game-scene/TableCoach.hpp"

#include "Classes/common/Coach.hpp"
#include "Classes/common/GuidedGame.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/LayerColor.hpp"
#include "rules/drel/StateListeners.hpp"

#include <cmath>

namespace drel {

namespace rules = engine_kiro::drel;

namespace {

// The seat index that the listeners compare with; events of other seats leave the snapshots, the
// laid-off cards and the chances alone.
constexpr unsigned kHuman = 0;
constexpr float kNoteWidth = 210.0f;
// The note hangs from just under the stock, left of the middle, so that it covers neither the
// stock nor the Play button that a note may point at.
constexpr float kNoteTop = 0.455f;  // of the scene's height
// On a scene 480 wide the note is centred at 240 - 55 = 185.
constexpr float kNoteShift = 55.0f; // left of the middle
constexpr float kPadding = 5.0f;
// After the table's own listeners: the hand has been rebuilt when the badges go on.
constexpr int kCoachPriority = -1000;
// Marks the dark panel inside the note's label, so that showNote() can find the old one and
// replace it.
constexpr int kNoteTag = 7301;

// The bounds belong to the higher band: 0.10 is green, 0.15 is already amber, and 0.35 and above
// is red.
stage::Color3B chanceColour(float chance) {
    if (chance < 0.15f) {
        return {120, 230, 120};
    }
    if (chance < 0.35f) {
        return {255, 200, 90};
    }
    return {255, 110, 100};
}

} // namespace

TableCoach::TableCoach(GameScene* scene) : scene_(scene) {}

// The scene holds the label as a child, so letting go of the pointer alone would leave the note on
// the table.
TableCoach::~TableCoach() {
    if (note_) {
        note_->removeFromParent();
    }
}

bool TableCoach::isEnabled() {
    return zo::get<keys::CoachEnabled>() || GuidedGame::isRunning();
}

// The note is shown with 0 seconds, so it stays until another replaces it. Outside a guided game
// this returns before touching the label, which leaves a coach note in place.
void TableCoach::guide(const rules::State& state) {
    if (!GuidedGame::isRunning()) {
        return;
    }
    // Off the person's turn the last note goes: it would point at a button that is gone.
    showNote(state.isOver() ? GuidedGame::endNote(state) : GuidedGame::noteFor(state), 0.0f);
}

UserPlayer* TableCoach::human() const {
    Table* table = scene_ ? scene_->getTable() : nullptr;
    return table ? table->getUserPlayer() : nullptr;
}

void TableCoach::listen(engine_kiro::core::StateListenerList& list) {
    list.addListener<rules::NextTurnPlayListener>(
        [this](unsigned seat, rules::CardCollection) { onPlayPrompt(seat); }, kCoachPriority);
    list.addListener<rules::NextTurnDrawOrCaptureListener>(
        [this](unsigned seat, rules::Card, rules::CardCollection, rules::CardCollection) {
            // Comes before the snapshot, since it closes the human's lay-off turn if one is still
            // pending.
            onOtherPrompt();
            if (seat == kHuman && tableState() != nullptr) {
                // A copy, because the table's state has moved on by the time the drawn card is
                // reported.
                beforeDraw_ = *tableState();
            }
        },
        kCoachPriority);
    list.addListener<rules::NextTurnDrawListener>(
        [this](unsigned, rules::CardCollection, rules::CardCollection) { onOtherPrompt(); },
        kCoachPriority);
    list.addListener<rules::NextTurnShowListener>(
        [this](unsigned, rules::CardCollection, rules::CardCollection) { onOtherPrompt(); },
        kCoachPriority);
    list.addListener<rules::NextTurnConsignListener>(
        [this](unsigned seat, rules::CardCollection, rules::TableCombinations) {
            onOtherPrompt();
            if (seat == kHuman && tableState() != nullptr) {
                // The state before the first lay-off; the cards laid off from here on gather in
                // laidOff_, which therefore starts empty.
                beforeLayOff_ = *tableState();
                laidOff_ = {};
            }
        },
        kCoachPriority);
    list.addListener<rules::CardDrawnListener>(
        [this](unsigned seat, rules::Card, rules::DeckCards, rules::CardCollection) {
            // The human chose the stock, so the kept state is judged against a draw. An empty
            // answer passed to showNote() hides the note that was up.
            if (seat == kHuman && beforeDraw_ && isEnabled()) {
                showNote(Coach::missed(*beforeDraw_, rules::Action::createDrawAction()));
            }
            // Dropped after any seat's draw, shown or not, so that a snapshot is never judged
            // against a later turn.
            beforeDraw_.reset();
        },
        kCoachPriority);
    list.addListener<rules::CardCapturedListener>(
        [this](unsigned, unsigned, rules::Card, rules::PlayedCards, rules::CardCollection) {
            // Taking the discard lets no meld go, so the snapshot is dropped without a note.
            beforeDraw_.reset();
        },
        kCoachPriority);
    list.addListener<rules::CardConsignedListener>(
        [this](unsigned seat, unsigned, rules::Card card, rules::CardCollection) {
            // One event comes for each card, and checkMissedLayOffs() needs them together as a
            // single move.
            if (seat == kHuman) {
                laidOff_.add(card);
            }
        },
        kCoachPriority);
    list.addListener<rules::CardPlayedListener>(
        [this](unsigned seat, rules::Card, rules::CardCollection, rules::PlayedCards) {
            if (seat == kHuman) {
                clearBadges();
            }
        },
        kCoachPriority);
    list.addListener<rules::GameOverListener>(
        [this] {
            // No further prompt follows the end, so a pending lay-off turn has to be closed here.
            // It goes before guide(), whose closing note takes over the label in a guided game.
            checkMissedLayOffs();
            clearBadges();
            if (const rules::State* state = tableState()) {
                guide(*state);
            }
        },
        kCoachPriority);
}

void TableCoach::onOtherPrompt() {
    checkMissedLayOffs();
    clearBadges();
    if (const rules::State* state = tableState()) {
        guide(*state);
    }
}

// A lay-off turn of the human is over once any other prompt (or the end) comes.
void TableCoach::checkMissedLayOffs() {
    // Empty unless the human's last prompt was a lay-off that has not been judged yet, so calling
    // this at every prompt is harmless.
    if (!beforeLayOff_) {
        return;
    }
    if (isEnabled()) {
        const std::string missed =
            Coach::missed(*beforeLayOff_, rules::Action::createConsignAction(laidOff_));
        // An empty text would hide the note now showing, so nothing is passed on when no card was
        // missed.
        if (!missed.empty()) {
            showNote(missed);
        }
    }
    // Done even with the coach off; otherwise switching it on later would judge an old turn.
    beforeLayOff_.reset();
}

// Runs for every seat's discard prompt. The old badges go before markChances() adds new ones, or a
// card could carry two.
void TableCoach::onPlayPrompt(unsigned seat) {
    checkMissedLayOffs();
    clearBadges();
    if (seat == kHuman && isEnabled()) {
        markChances();
    }
    if (const rules::State* state = tableState()) {
        guide(*state);
    }
}

void TableCoach::markChances() {
    const rules::State* state = tableState();
    UserPlayer* seat = human();
    CardSpriteCollection* fan = seat ? seat->getHoldingCollection() : nullptr;
    // Chances are worked out only while the state really waits for the human, and there must be a
    // fan to carry the badges.
    if (state == nullptr || fan == nullptr || state->getNextPlayerIndex() != int(kHuman)) {
        return;
    }
    for (const Coach::CardChance& estimate : Coach::takeChances(*state, random_)) {
        CardSprite* sprite = fan->getCardSprite(estimate.card);
        if (sprite == nullptr) {
            continue;
        }
        // The text is rounded but the colour is not: 0.346 reads "35%" and is still amber, because
        // 0.346 is below 0.35.
        const std::string text = std::to_string(std::lround(estimate.chance * 100.0f)) + "%";
        stage::Label* badge = stage::Label::createWithTTF(text, "DejaVuSans-Bold.ttf", 10);
        badge->setColor(chanceColour(estimate.chance));
        const stage::Size card = sprite->getContentSize();
        const stage::Size size = badge->getContentSize();
        // Two units wider than the text on either side and one above and below, hence the offset
        // of -2 and -1.
        auto* back = stage::LayerColor::create(stage::Color4B(0, 0, 0, 200), size.width + 4,
                                               size.height + 2);
        back->setPosition({-2, -1});
        badge->addChild(back, -1);
        // In the strip of the card the next one leaves uncovered, near its bottom.
        badge->setAnchorPoint({0, 0});
        badge->setPosition({card.width * 0.06f, card.height * 0.08f});
        // clearBadges() and badgeOf() find the badge by this name alone.
        badge->setName(kBadgeName);
        sprite->addChild(badge, 10);
    }
    // In a guided game guide() writes to the same label right after this, so the general note is
    // left out.
    if (!GuidedGame::isRunning()) {
        showNote(LanguageSwitcher::getInstance().getText("coach_discard_note"));
    }
}

void TableCoach::clearBadges() {
    UserPlayer* seat = human();
    CardSpriteCollection* fan = seat ? seat->getHoldingCollection() : nullptr;
    if (fan == nullptr) {
        return;
    }
    for (CardSprite* sprite : fan->getCardSprites()) {
        // The lookup gives one child at a time, so it is repeated until the card has no badge
        // left.
        while (stage::Node* badge = sprite->getChildByName(kBadgeName)) {
            badge->removeFromParent();
        }
    }
}

// Reads the text back from the sprite itself; without a hand, a sprite for the card or a badge on
// it, the answer is none.
std::optional<std::string> TableCoach::badgeOf(rules::Card card) const {
    UserPlayer* seat = human();
    CardSpriteCollection* fan = seat ? seat->getHoldingCollection() : nullptr;
    CardSprite* sprite = fan ? fan->getCardSprite(card) : nullptr;
    auto* badge =
        sprite ? dynamic_cast<stage::Label*>(sprite->getChildByName(kBadgeName)) : nullptr;
    if (badge == nullptr) {
        return std::nullopt;
    }
    return badge->getString();
}

void TableCoach::showNote(const std::string& text, float seconds) {
    if (scene_ == nullptr) {
        return;
    }
    // The label is made at the first call and reused afterwards, even when that first text is
    // empty.
    if (!note_) {
        note_ = stage::Label::createWithTTF("", "DejaVuSans.ttf", 10);
        note_->setAlignment(stage::TextHAlignment::CENTER, stage::TextVAlignment::CENTER);
        note_->setColor(stage::Color3B(255, 240, 200));
        scene_->addChild(note_.get(), GameScene::kButtonLayerZOrder + 1);
    }
    // Stops the countdown of the note before. A note shown for 6 seconds and replaced after 5
    // would otherwise hide the new one a second later.
    note_->stopAllActions();
    // The old panel was sized for the old text, so it goes before a new one is built.
    if (stage::Node* panel = note_->getChildByTag(kNoteTag)) {
        panel->removeFromParent();
    }
    if (text.empty()) {
        note_->setVisible(false);
        return;
    }
    const stage::Size scene = scene_->getContentSize();
    // Set before the size is read below, since wrapping decides the height. On a scene 200 wide
    // the limit is 200 - 20 = 180 instead of 210.
    note_->setMaxLineWidth(std::min(kNoteWidth, scene.width - 4 * kPadding));
    note_->setString(text);
    // Anchored at its top edge, so a longer note grows downwards and its upper edge stays under
    // the stock.
    note_->setAnchorPoint({0.5f, 1.0f});
    note_->setPosition({scene.width / 2 - kNoteShift, scene.height * kNoteTop});
    const stage::Size size = note_->getContentSize();
    auto* panel = stage::LayerColor::create(stage::Color4B(0, 0, 0, 190), size.width + 2 * kPadding,
                                            size.height + 2 * kPadding);
    panel->setPosition({-kPadding, -kPadding});
    panel->setTag(kNoteTag);
    note_->addChild(panel, -1);
    // The label may still be hidden by an empty text or by the Hide at the end of an earlier note.
    note_->setVisible(true);
    if (seconds <= 0.0f) {
        return;
    }
    note_->runAction(
        stage::Sequence::create({stage::DelayTime::create(seconds), stage::Hide::create()}));
}

} // namespace drel
