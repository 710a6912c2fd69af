/*
 * Plays the table from the keyboard: keys move a focus over the hand and the buttons, and a press
 * becomes a tap on the button itself, so the table's own handlers make the move. handle() turns a
 * key into a command, while update() brings the hand focus, the ring, the hint button and any
 * finished advice up to date. A hint asked for in requestHint() therefore appears only when a
 * later update() collects it. At most one card and one button are remembered as ringed, and each
 * old ring is detached before the next is attached. Key scripts run through the same handle() as
 * real keys.
 */
#include "Classes/interfaces/game-scene/TableKeyboard.hpp"

#include "Classes/common/Coach.hpp"
#include "Classes/common/FocusRing.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/game-scene/TableCoach.hpp"
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/LayerColor.hpp"

#include <algorithm>

namespace drel {

namespace rules = engine_kiro::drel;

// An empty search function falls back to the strongest search, so hint_ is always built with a
// search chosen here or by the caller.
TableKeyboard::TableKeyboard(GameScene* scene, HintAdvisor::Work hintSearch)
    : scene_(scene), hint_(hintSearch ? std::move(hintSearch) : HintAdvisor::strongestSearch()) {}

// The hint button and the legend's link have click handlers that capture this object, so both
// leave the scene together with it.
TableKeyboard::~TableKeyboard() {
    FocusRing::detach(ringedCard_.get());
    FocusRing::detach(ringedButton_.get());
    if (legend_) {
        legend_->removeFromParent();
    }
    if (hintButton_) {
        hintButton_->removeFromParent();
    }
}

void TableKeyboard::attachHintButton() {
    UserPlayer* seat = human();
    stage::ui::Button* sort = seat ? seat->getSortButton() : nullptr;
    // Does nothing once the button exists or while the sort button is not yet on the table, so it
    // may be called again later.
    if (hintButton_ || sort == nullptr || sort->getParent() == nullptr) {
        return;
    }
    hintButton_ = stage::ui::Button::create("button-blue.png", "", "button-gray.png",
                                            stage::ui::TextureResType::PLIST);
    // Sets the title in the current language; the same method renews it when the language changes.
    relabel();
    hintButton_->setTitleFontName("DejaVuSans-Bold.ttf");
    hintButton_->setTitleFontSize(12);
    hintButton_->setTitleColor(stage::Color3B(255, 255, 255));
    hintButton_->setPressedActionEnabled(true);
    hintButton_->setZoomScale(-0.08f);
    hintButton_->setScale(sort->getScale());
    placeHintButton();
    // Stays hidden until update() finds the human at a prompt.
    hintButton_->setVisible(false);
    hintButton_->addClickEventListener([this](stage::Ref*) { requestHint(); });
    sort->getParent()->addChild(hintButton_.get(), sort->getLocalZOrder());
}

void TableKeyboard::relabel() {
    if (hintButton_) {
        hintButton_->setTitleText(LanguageSwitcher::getInstance().getText("hint_button") + " (H)");
    }
    // The legend is rebuilt, not just given new text, because its wrapping, panel and link
    // position all follow from the text's size.
    if (legend_) {
        const bool shown = legend_->isVisible();
        legend_->removeFromParent();
        // With the pointer empty, toggleLegend() builds a new legend instead of flipping the old
        // one. A hidden legend is only dropped here and is built at the next toggle.
        legend_ = nullptr;
        if (shown) {
            toggleLegend();
        }
    }
}

void TableKeyboard::placeHintButton() {
    UserPlayer* seat = human();
    stage::ui::Button* sort = seat ? seat->getSortButton() : nullptr;
    if (!hintButton_ || sort == nullptr) {
        return;
    }
    // Clear of the hand and of the action buttons.
    const float rise = sort->getContentSize().height * sort->getScale() + 6.0f;
    // A sort button 40 high at scale 0.5 gives a rise of 20 + 6 = 26, so the hint button sits just
    // above it.
    hintButton_->setPosition(sort->getPosition() + stage::Vec2(0, rise));
}

UserPlayer* TableKeyboard::human() const {
    Table* table = scene_ ? scene_->getTable() : nullptr;
    return table ? table->getUserPlayer() : nullptr;
}

// Only null buttons are left out; hidden or disabled ones stay in the list, so being listed does
// not mean a button can be pressed. The sort button is not among them and has its own key.
std::vector<stage::ui::Widget*> TableKeyboard::actionButtons() const {
    std::vector<stage::ui::Widget*> buttons;
    if (UserPlayer* seat = human()) {
        for (stage::ui::Button* button :
             {seat->getPlayButton(), seat->getShowButton(), seat->getConsignButton(),
              seat->getCaptureButton(), seat->getDrawButton()}) {
            if (button != nullptr) {
                buttons.push_back(button);
            }
        }
    }
    if (scene_ != nullptr) {
        for (stage::ui::Button* button :
             {scene_->getContinueButton(), scene_->getGameOverButton(), scene_->getLobbyButton()}) {
            if (button != nullptr) {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}

// The result says whether the key was used here, so that the caller can pass on the others. The
// arrow, Tab, hint and legend commands count as used even when they change nothing.
bool TableKeyboard::handle(stage::EventKeyboard::KeyCode code) {
    // While a dialog is open the table takes no keys at all.
    if (zo::dialog::DialogManager::getInstance().getTopDialog() != nullptr) {
        return false;
    }
    UserPlayer* seat = human();
    switch (commandForKey(code)) {
    case KeyboardCommand::FocusLeft:
        hand_.left();
        moveRing();
        return true;
    case KeyboardCommand::FocusRight:
        hand_.right();
        moveRing();
        return true;
    case KeyboardCommand::Lift:
        return lift();
    case KeyboardCommand::Press:
        // The list is renewed at each use, since the buttons on offer change with the prompt.
        buttons_.setButtons(actionButtons());
        return pressButton(buttons_.target());
    case KeyboardCommand::NextButton:
        buttons_.setButtons(actionButtons());
        // Must come before the pointer is replaced, or the old button would keep its ring with
        // nothing left to remove it.
        FocusRing::detach(ringedButton_.get());
        ringedButton_ = buttons_.next();
        FocusRing::attach(ringedButton_.get());
        return true;
    case KeyboardCommand::Draw:
        return seat != nullptr && pressButton(seat->getDrawButton());
    case KeyboardCommand::Capture:
        return seat != nullptr && pressButton(seat->getCaptureButton());
    case KeyboardCommand::Sort:
        return seat != nullptr && pressButton(seat->getSortButton());
    case KeyboardCommand::Hint:
        requestHint();
        return true;
    case KeyboardCommand::Legend:
        toggleLegend();
        return true;
    case KeyboardCommand::Statistics:
        return scene_ != nullptr && pressButton(scene_->getButtonMenu());
    case KeyboardCommand::None:
        break;
    }
    return false;
}

// Every key that presses a button ends here. An unusable button gives false and leaves the ring
// where it is.
bool TableKeyboard::pressButton(stage::ui::Widget* button) {
    if (!ButtonFocus::isUsable(button)) {
        return false;
    }
    // The ring is cleared before the tap, so whatever the tap sets off finds no button still
    // remembered as ringed.
    FocusRing::detach(ringedButton_.get());
    ringedButton_ = nullptr;
    ButtonFocus::tapCentreOf(button);
    return true;
}

// hand_ remembers a card, not a sprite, so the sprite is looked up afresh each time. The result is
// null while the hand's focus is hidden.
CardSprite* TableKeyboard::getFocusedSprite() const {
    UserPlayer* seat = human();
    const auto card = hand_.focused();
    if (seat == nullptr || !card || !hand_.isShown() || seat->getHoldingCollection() == nullptr) {
        return nullptr;
    }
    return seat->getHoldingCollection()->getCardSprite(*card);
}

bool TableKeyboard::lift() {
    UserPlayer* seat = human();
    // Comes first, since getFocusedSprite() gives nothing for a hidden focus. One press thus
    // brings the focus back and lifts the card.
    hand_.show();
    moveRing();
    CardSprite* sprite = getFocusedSprite();
    // Off the human's turn the ring has still moved, but no card is lifted and the key counts as
    // unused.
    if (seat == nullptr || sprite == nullptr || !seat->isTouchEnabled()) {
        return false;
    }
    seat->toggleCard(sprite);
    return true;
}

// The ring goes round the part of the card its right neighbour leaves uncovered, so that it
// never seems to take in the next card; it follows the fan when the hand changes.
void TableKeyboard::moveRing() {
    CardSprite* sprite = getFocusedSprite();
    const float width = sprite ? uncoveredWidth(sprite) : 0.0f;
    // The width is compared too: when a card goes and the fan spreads from 20 to 26 units, the
    // same card needs a wider ring. With both unchanged the ring is left alone, which matters
    // because update() calls this every time.
    if (sprite == ringedCard_.get() && width == ringWidth_) {
        return;
    }
    FocusRing::detach(ringedCard_.get());
    ringedCard_ = sprite;
    ringWidth_ = width;
    FocusRing::attach(sprite, width);
}

// Measured between the fan's targets, not the sprites' present positions. With targets at 100 and
// 118 the ring is 18 wide; at 100 and 170 a card 60 wide is clamped to 60.
float TableKeyboard::uncoveredWidth(CardSprite* sprite) const {
    UserPlayer* seat = human();
    CardSpriteCollection* fan = seat ? seat->getHoldingCollection() : nullptr;
    const float full = sprite->getContentSize().width;
    if (fan == nullptr) {
        return full;
    }
    const auto& sprites = fan->getCardSprites();
    const auto& targets = fan->getTargets();
    const auto found = std::find(sprites.begin(), sprites.end(), sprite);
    const std::size_t index = std::size_t(found - sprites.begin());
    // The last card has no neighbour over it and shows its full width. The same answer serves when
    // the sprite is not in the fan or the targets are fewer than the cards.
    if (found == sprites.end() || index + 1 >= targets.size()) {
        return full;
    }
    return std::clamp(targets[index + 1].x - targets[index].x, 1.0f, full);
}

void TableKeyboard::update() {
    UserPlayer* seat = human();
    CardSpriteCollection* fan = seat ? seat->getHoldingCollection() : nullptr;
    std::vector<rules::Card> shown;
    if (fan != nullptr) {
        for (CardSprite* sprite : fan->getCardSprites()) {
            // Sprites without a card are passed over, so the focus moves only among cards that are
            // known.
            if (sprite->getCard()) {
                shown.push_back(*sprite->getCard());
            }
        }
    }
    // The hand is renewed before the ring is placed and before a script runs, because both work on
    // the focus in hand_.
    hand_.setCards(std::move(shown));
    moveRing();
    runKeyScript();
    if (hintButton_) {
        // Only while the human is asked to move: at another seat's turn a hint is refused.
        const bool turn = seat != nullptr && seat->isTouchEnabled() && !shownPrompt().empty();
        hintButton_->setVisible(turn);
        // While a search runs the button stays in view but cannot be pressed again.
        hintButton_->setEnabled(turn && !hint_.isThinking());
    }
    // The table's state is asked for only while advice is due: between games there is none.
    if (!hint_.isAsked() || hint_.isThinking()) {
        return;
    }
    if (rules::State const* state = tableState()) {
        if (auto advice = hint_.poll(*state)) {
            showAdvice(*advice);
        }
    }
}

// Gives false when there is no game or the human may not touch the cards; otherwise the answer is
// that of hint_.
bool TableKeyboard::requestHint() {
    rules::State const* state = tableState();
    UserPlayer* seat = human();
    if (state == nullptr || seat == nullptr || !seat->isTouchEnabled()) {
        return false;
    }
    return hint_.request(*state, seat->getPlayerIndex());
}

void TableKeyboard::selectExactly(rules::CardCollection wanted) {
    UserPlayer* seat = human();
    CardSpriteCollection* fan = seat ? seat->getHoldingCollection() : nullptr;
    if (fan == nullptr) {
        return;
    }
    // Deselect first: with single selection a tap on a wanted card drops the others anyway.
    const std::vector<CardSprite*> sprites = fan->getCardSprites();
    for (CardSprite* sprite : sprites) {
        if (sprite->getCard() && seat->isSelected(sprite) && !wanted.contains(*sprite->getCard())) {
            seat->toggleCard(sprite);
        }
    }
    // Cards already right are not touched. With the 5 and the 9 selected and the 9 and the king
    // wanted, the first loop drops the 5 and this one lifts the king.
    for (CardSprite* sprite : sprites) {
        if (sprite->getCard() && !seat->isSelected(sprite) && wanted.contains(*sprite->getCard())) {
            seat->toggleCard(sprite);
        }
    }
}

// Prepares the advised move but does not make it: the cards are selected, the reason is shown and
// the button is ringed, and the player still has to press.
void TableKeyboard::showAdvice(const rules::Action& move) {
    UserPlayer* seat = human();
    if (seat == nullptr) {
        return;
    }
    stage::ui::Widget* button = nullptr;
    switch (move.getType()) {
    case rules::Action::Type::Play: {
        rules::CardCollection card;
        card.add(move.getCard());
        selectExactly(card);
        button = seat->getPlayButton();
        break;
    }
    case rules::Action::Type::Show: {
        rules::CardCollection cards;
        // All melds to be shown are selected together, so they are joined into one set first.
        for (rules::CardCollection const& meld : move.getCombinations()) {
            cards |= meld;
        }
        selectExactly(cards);
        button = seat->getShowButton();
        break;
    }
    case rules::Action::Type::Consign:
        selectExactly(move.getCardCollection());
        button = seat->getConsignButton();
        break;
    // Drawing and capturing need no cards from the hand, so the selection stays as it is.
    case rules::Action::Type::Draw:
        button = seat->getDrawButton();
        break;
    case rules::Action::Type::Capture:
        button = seat->getCaptureButton();
        break;
    // No button goes with this move, so the old ring goes and no new one is set.
    case rules::Action::Type::Null:
        break;
    }
    // The advice says why, in words.
    if (rules::State const* state = tableState(); state && scene_ && scene_->getCoach()) {
        scene_->getCoach()->showNote(Coach::reason(*state, move));
    }
    // The advised button takes the focus: Enter then makes the move.
    buttons_.setButtons(actionButtons());
    FocusRing::detach(ringedButton_.get());
    ringedButton_ = nullptr;
    if (button != nullptr) {
        // With the advised button alone in the list, next() cannot land on another one. The full
        // list is put back afterwards so that Tab can reach the rest.
        buttons_.setButtons({button});
        ringedButton_ = buttons_.next();
        FocusRing::attach(ringedButton_.get());
        buttons_.setButtons(actionButtons());
        // One ring: the advised button's. The hand's comes back with the next arrow key.
        hand_.hide();
        moveRing();
    }
}

// Works out the keys that lead from the present focus to a card and lift it. The presses are
// played on a copy of hand_, so nothing moves on the table.
std::vector<stage::EventKeyboard::KeyCode> TableKeyboard::keysToToggle(rules::Card card) const {
    using Code = stage::EventKeyboard::KeyCode;
    std::vector<Code> keys;
    HandFocus probe = hand_;
    // A hidden focus takes one arrow press to come back, and the copy makes the same press to stay
    // in step.
    if (!probe.isShown()) {
        keys.push_back(Code::KEY_RIGHT_ARROW);
        probe.right();
    }
    for (std::size_t step = 0; probe.focused() && *probe.focused() != card; ++step) {
        // A card that is not in the hand would never be met, so after 53 presses without success
        // the answer is empty.
        if (step > 52) {
            return {};
        }
        keys.push_back(Code::KEY_RIGHT_ARROW);
        probe.right();
    }
    // Without any focused card, as with an empty hand, there is nothing to lift.
    if (!probe.focused()) {
        return {};
    }
    keys.push_back(Code::KEY_SPACE);
    return keys;
}

std::vector<stage::EventKeyboard::KeyCode>
TableKeyboard::keysToPress(const stage::ui::Widget* button) const {
    using Code = stage::EventKeyboard::KeyCode;
    UserPlayer* seat = human();
    // An empty list means that the button cannot be pressed now.
    if (!ButtonFocus::isUsable(button)) {
        return {};
    }
    // These three have keys of their own, which work wherever the focus is. The sort button could
    // not be reached with Tab anyway.
    if (seat != nullptr) {
        if (button == seat->getDrawButton()) {
            return {Code::KEY_D};
        }
        if (button == seat->getCaptureButton()) {
            return {Code::KEY_C};
        }
        if (button == seat->getSortButton()) {
            return {Code::KEY_S};
        }
    }
    // A copy again, so counting the Tab presses does not move the real focus. If the button is
    // already the target, Enter alone is enough.
    ButtonFocus probe = buttons_;
    probe.setButtons(actionButtons());
    std::vector<Code> keys;
    const std::size_t count = actionButtons().size();
    for (std::size_t tabs = 0; probe.target() != button; ++tabs) {
        // Ends the search for a button that Tab never reaches: with 3 buttons in the list it gives
        // up after 4 presses.
        if (tabs > count) {
            return {};
        }
        keys.push_back(Code::KEY_TAB);
        probe.next();
    }
    keys.push_back(Code::KEY_ENTER);
    return keys;
}

std::vector<stage::EventKeyboard::KeyCode> TableKeyboard::parseKeyScript(const std::string& text) {
    using Code = stage::EventKeyboard::KeyCode;
    static const std::pair<const char*, Code> kNames[] = {{"left", Code::KEY_LEFT_ARROW},
                                                          {"right", Code::KEY_RIGHT_ARROW},
                                                          {"up", Code::KEY_UP_ARROW},
                                                          {"space", Code::KEY_SPACE},
                                                          {"enter", Code::KEY_ENTER},
                                                          {"tab", Code::KEY_TAB},
                                                          {"d", Code::KEY_D},
                                                          {"c", Code::KEY_C},
                                                          {"s", Code::KEY_S},
                                                          {"h", Code::KEY_H},
                                                          {"r", Code::KEY_R},
                                                          {"t", Code::KEY_T},
                                                          {"l", Code::KEY_L},
                                                          {"f1", Code::KEY_F1}};
    std::vector<Code> keys;
    std::size_t start = 0;
    // For "d,enter" the names start at 0 and 2; after the second, start is 8, past the size of 7,
    // and the loop ends. The minimum turns "no comma found" into the end of the text.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, comma - start);
        // Names must match exactly, with no spaces and in lower case; others are passed over in
        // silence. "left, d" gives only the left arrow, because the second name is " d".
        for (const auto& [known, code] : kNames) {
            if (name == known) {
                keys.push_back(code);
            }
        }
        start = comma + 1;
    }
    return keys;
}

TableKeyboard::KeyScript TableKeyboard::readKeyScript(const std::string& text) {
    // "draw:d,enter" gives the prompt "draw" and the keys D and Enter. Without one of these
    // prefixes the prompt stays empty, which runKeyScript() takes as any prompt.
    for (const char* prompt : {"play", "draw", "show", "consign"}) {
        const std::string prefix = std::string(prompt) + ":";
        if (text.rfind(prefix, 0) == 0) {
            return {prompt, parseKeyScript(text.substr(prefix.size()))};
        }
    }
    return {"", parseKeyScript(text)};
}

std::string TableKeyboard::shownPrompt() const {
    UserPlayer* seat = human();
    if (seat == nullptr) {
        return "";
    }
    // The first visible button decides. Draw and capture belong to the same choice, so both give
    // "draw".
    const std::pair<stage::ui::Button*, const char*> prompts[] = {
        {seat->getPlayButton(), "play"},
        {seat->getDrawButton(), "draw"},
        {seat->getCaptureButton(), "draw"},
        {seat->getShowButton(), "show"},
        {seat->getConsignButton(), "consign"}};
    for (const auto& [button, prompt] : prompts) {
        if (button != nullptr && button->isVisible()) {
            return prompt;
        }
    }
    return "";
}

// Tried at every update() until the human can move and the wanted prompt is up, then played once
// in one go.
void TableKeyboard::runKeyScript() {
    if (scriptRun_) {
        return;
    }
    const std::string& text = scene_->getContext().options.tableKeys;
    UserPlayer* seat = human();
    if (text.empty() || seat == nullptr || !seat->isTouchEnabled()) {
        return;
    }
    const KeyScript script = readKeyScript(text);
    const std::string prompt = shownPrompt();
    // A script for "show" waits through the play and draw prompts; one without a prompt starts at
    // the first that comes.
    if (prompt.empty() || (!script.prompt.empty() && prompt != script.prompt)) {
        return;
    }
    // Set before the keys are handled, so that nothing they set off can start the script a second
    // time.
    scriptRun_ = true;
    for (stage::EventKeyboard::KeyCode code : script.keys) {
        handle(code);
    }
}

// The legend's items ("D draw") keep together when the text wraps: their spaces do not break,
// and the separator stays at the end of a line.
std::string TableKeyboard::unbrokenItems(const std::string& legend) {
    static const std::string kSeparator = " \u00b7 ";
    static const std::string kNoBreak = "\u00a0";
    std::string out;
    std::size_t start = 0;
    // With _ for the space that does not break, "D draw · C take" becomes "D_draw_· C_take": the
    // only place left for a line break is after the dot.
    while (start <= legend.size()) {
        const std::size_t end = std::min(legend.find(kSeparator, start), legend.size());
        std::string item = legend.substr(start, end - start);
        // The search goes on behind the inserted character, whose length in bytes is more than
        // one.
        for (std::size_t space = item.find(' '); space != std::string::npos;
             space = item.find(' ', space + kNoBreak.size())) {
            item.replace(space, 1, kNoBreak);
        }
        out += item;
        if (end < legend.size()) {
            out += kNoBreak + "\u00b7 ";
        }
        // After the last item, end is the size of the text, so this step passes it and ends the
        // loop.
        start = end + kSeparator.size();
    }
    return out;
}

// Found by the name that addRulesLink() gives it. The link is returned even while the legend is
// hidden, and is null before the legend is first built.
stage::ui::Button* TableKeyboard::getRulesLink() const {
    return legend_ ? dynamic_cast<stage::ui::Button*>(legend_->getChildByName("rulesLink"))
                   : nullptr;
}

// Under the keys, the way to the whole rules: a click on it, or R.
void TableKeyboard::addRulesLink(const stage::Size& text) {
    constexpr float kGap = 6.0f;
    auto* link = stage::ui::Button::create("button-blue.png", "", "button-gray.png",
                                           stage::ui::TextureResType::PLIST);
    link->setScale9Enabled(true);
    link->setContentSize({150, 24});
    link->setTitleText(LanguageSwitcher::getInstance().getText("legend_rules_link"));
    link->setTitleFontName("DejaVuSans-Bold.ttf");
    link->setTitleFontSize(11);
    link->setTitleColor(stage::Color3B(255, 255, 255));
    link->setPressedActionEnabled(true);
    link->setZoomScale(-0.08f);
    // Measured from the bottom of the text: a gap of 6 plus half the link's height of 24 puts its
    // centre at -18.
    link->setPosition(stage::Vec2(text.width / 2, -kGap - 12.0f));
    link->setName("rulesLink");
    link->addClickEventListener([this](stage::Ref*) {
        if (scene_ != nullptr) {
            scene_->onRulesButtonPressed();
        }
    });
    // As a child of the legend the link is shown, hidden and removed with it.
    legend_->addChild(link);
}

void TableKeyboard::toggleLegend() {
    // Once built, the legend is only shown or hidden; relabel() drops it when it has to be made
    // anew.
    if (legend_) {
        legend_->setVisible(!legend_->isVisible());
        return;
    }
    if (scene_ == nullptr) {
        return;
    }
    // Wrapped into a few lines on a dark panel on the felt left of the stock, between the left
    // seat and the stock: along the bottom edge the line ran off both sides of the window and
    // over the white cards, and in the middle it hid the stock.
    constexpr float kPadding = 8.0f;
    constexpr float kStockHalfWidth = 24.0f; // the stock's card beside its anchor
    constexpr float kLeftSeatEdge = 62.0f;   // the left seat's avatar and fan
    constexpr float kNarrowest = 130.0f;
    const stage::Size size = scene_->getContentSize();
    stage::Vec2 stock(size.width / 2, size.height / 2);
    Table* table = scene_->getTable();
    if (CardDeck* deck = table ? table->getCardDeck() : nullptr) {
        // Goes through world coordinates, because the deck lies inside the table, which has a
        // scale of its own.
        stock = scene_->convertToNodeSpace(deck->convertToWorldSpace({0, 0}));
    }
    const float scale = table ? table->getScale() : 1.0f;
    const float left = kLeftSeatEdge * scale + kPadding;
    const float right = stock.x - kStockHalfWidth * scale - 2 * kPadding;
    // At scale 1 with the stock at x 240, left is 70 and right is 200, just the 130 needed. At
    // scale 1.2 they are 82.4 and 195.2, only 112.8 apart, and the legend goes above the stock.
    const bool beside = right - left >= kNarrowest;
    legend_ = stage::Label::createWithTTF(
        unbrokenItems(LanguageSwitcher::getInstance().getText("keys_legend")), "DejaVuSans.ttf",
        11);
    legend_->setMaxLineWidth(beside ? right - left : size.width - 4 * kPadding);
    legend_->setAlignment(stage::TextHAlignment::CENTER, stage::TextVAlignment::CENTER);
    legend_->setColor(stage::Color3B(255, 236, 170));
    // Read after the line width is set, since the position, the panel and the link all depend on
    // the wrapped size.
    const stage::Size text = legend_->getContentSize();
    // Too narrow a felt: across the window, just above the stock.
    legend_->setPosition(beside ? stage::Vec2((left + right) / 2, stock.y)
                                : stage::Vec2(size.width / 2, stock.y + kStockHalfWidth * scale +
                                                                  kPadding + text.height / 2));
    auto* panel = stage::LayerColor::create(stage::Color4B(0, 0, 0, 190), text.width + 2 * kPadding,
                                            text.height + 2 * kPadding);
    // Shifted by the padding so that the panel stands out 8 units on every side of the text.
    panel->setPosition(stage::Vec2(-kPadding, -kPadding));
    legend_->addChild(panel, -1);
    addRulesLink(text);
    scene_->addChild(legend_.get(), GameScene::kButtonLayerZOrder + 1);
}

} // namespace drel
