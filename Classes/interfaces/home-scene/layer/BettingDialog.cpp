/*
 * Lets the player pick a stake and then start or resume play. init() binds the layout's numbered
 * members; onEnter() reads the money anew, greys what it cannot cover and picks a level through
 * select(), the same path a level button takes. select() writes keys::BetLevel, so the choice is
 * stored at once and does not wait for Play. highestAffordable_, set by refreshLevels(), bounds
 * both the level buttons and Play.
 */
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/Decoration.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "platform/stage/ClippingNode.hpp"
#include "platform/stage/DrawNode.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Sprite.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace drel {

namespace {

// The body of the lobby's glossy buttons inside their picture: inset 4 points at the sides, 3 at
// the top and 7 at the bottom (its drop shadow), with corners rounded by 30 % of the picture's
// 32-point height. The nine-slice stretch keeps those corners as they are.
constexpr float kBodyInsetSide = 4.0f;
constexpr float kBodyInsetTop = 3.0f;
constexpr float kBodyInsetBottom = 7.0f;
constexpr float kBodyCornerRadius = 9.6f;
constexpr int kCornerSteps = 8;

} // namespace

// Walks the outline counterclockwise from the right end of the top right corner, nine points per
// corner and 36 in all; the straight edges come from joining one corner's last point to the next
// one's first. For a picture of 100 by 32 the body spans x 4 to 96 and y 7 to 29, so half its
// height is 11 and the radius stays 9.6.
std::vector<stage::Vec2> BettingDialog::roundedBody(const stage::Size& size) {
    const float left = kBodyInsetSide;
    const float right = size.width - kBodyInsetSide;
    const float bottom = kBodyInsetBottom;
    const float top = size.height - kBodyInsetTop;
    // The radius shrinks to half the shorter side so that neighbouring corners cannot overlap, and
    // stops at 0 for a picture smaller than its insets.
    const float radius =
        std::max(0.0f, std::min({kBodyCornerRadius, (right - left) / 2, (top - bottom) / 2}));
    const stage::Vec2 centres[4] = {{right - radius, top - radius},
                                    {left + radius, top - radius},
                                    {left + radius, bottom + radius},
                                    {right - radius, bottom + radius}};
    std::vector<stage::Vec2> points;
    constexpr float kQuarter = 1.5707964f;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            // Corner 1 at step 4 gives 1.5 quarter turns, or 135 degrees: the middle of the top
            // left arc.
            const float angle = kQuarter * (float(corner) + float(step) / kCornerSteps);
            points.push_back(centres[corner] +
                             stage::Vec2(radius * std::cos(angle), radius * std::sin(angle)));
        }
    }
    return points;
}

const stage::Color4B BettingDialog::kAffordableColour{255, 222, 89, 255};
const stage::Color4B BettingDialog::kUnaffordableColour{150, 150, 150, 255};

// Returns null when the layout gives no dialog. The title is set here because it depends on
// fromTable, which init() does not know.
BettingDialog* BettingDialog::openNode(std::shared_ptr<Navigation> navigation, bool fromTable) {
    BettingDialog* dialog = readLayout<BettingDialog>(kLayout);
    if (dialog) {
        dialog->navigation_ = std::move(navigation);
        dialog->fromTable_ = fromTable;
        if (dialog->titleLabel_) {
            dialog->titleLabel_->setKey(fromTable ? kNextGameTitleKey : kTitleKey);
        }
    }
    return dialog;
}

bool BettingDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    // For i = 3 the layout names are level3Button, level3Label, level3Node and
    // onLevel3ButtonPressed. Members that are not bound stay null, which is why later code tests
    // each pointer.
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        const std::string level = "level" + std::to_string(i);
        bindMember(level + "Button", buttons_[i]);
        bindMember(level + "Label", labels_[i]);
        bindMember(level + "Node", nodes_[i]);
        bindSelector("onLevel" + std::to_string(i) + "ButtonPressed",
                     [this, i] { onLevelButtonPressed(static_cast<int>(i)); });
    }
    bindMember("circle", indicator_);
    bindMember("moneyLabel", moneyLabel_);
    bindMember("titleLabel", titleLabel_);
    bindMember("playButton", playButton_);
    bindMainSelector("onPlayButtonPressed", [this] { onPlayButtonPressed(); });
    // Each time it comes back on top, as when a covering notice closes.
    addDialogDidShowCallback(
        [](zo::dialog::Dialog*) { ServiceLocator::getAnalytics()->trackScreen("Betting dialog"); });
    return true;
}

void BettingDialog::onEnter() {
    LayoutDialog::onEnter();
    refreshLevels();
}

// Recurses through the whole subtree and tints sprites at any depth; the node passed in keeps its
// own colour.
void BettingDialog::tintGrey(stage::Node* node) {
    for (stage::Node* child : node->getChildren()) {
        if (dynamic_cast<stage::Sprite*>(child)) {
            child->setColor({kUnaffordableColour.r, kUnaffordableColour.g, kUnaffordableColour.b});
        }
        tintGrey(child);
    }
}

void BettingDialog::refreshLevels() {
    const long long money = zo::get<keys::Money>(0u);
    const auto& bets = getBettingMoneys();
    highestAffordable_ = MoneyRules::highestAffordableLevel(money);
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        const bool affordable = static_cast<int>(i) <= highestAffordable_;
        if (labels_[i]) {
            labels_[i]->setString(formatMoney(bets[i], false));
            labels_[i]->setTextColor(affordable ? kAffordableColour : kUnaffordableColour);
        }
        if (buttons_[i]) {
            buttons_[i]->setEnabled(affordable);
            if (!affordable) {
                tintGrey(buttons_[i]);
            }
        }
    }
    if (moneyLabel_) {
        moneyLabel_->setString(formatMoney(money, false));
    }
    // With no level covered, select() is not reached, so the stored bet level stays as it was.
    if (highestAffordable_ < 0) {
        if (indicator_) {
            indicator_->setVisible(false);
        }
        if (playButton_) {
            playButton_->setEnabled(false);
        }
        return;
    }
    if (indicator_) {
        indicator_->setVisible(true);
    }
    // Bounding the unsigned value before the cast keeps a huge stored number from turning
    // negative. With level 4 the highest covered and 7 stored, level 4 is selected and written
    // back as the new choice.
    const int stored = static_cast<int>(std::min<unsigned>(zo::get<keys::BetLevel>(), kLevelCount));
    select(std::min(highestAffordable_, stored));
    if (playButton_) {
        playButton_->setEnabled(true);
    }
}

// Checks only the range, not the money: refreshLevels() and onLevelButtonPressed() compare with
// highestAffordable_ before they call it, and a new caller has to do the same.
void BettingDialog::select(int level) {
    if (level < 0 || level >= static_cast<int>(kLevelCount)) {
        STAGE_LOG_ERROR();
        return;
    }
    // Only the chosen button carries the glint; the others have none to remove.
    for (zo::ButtonEx* button : buttons_) {
        if (button && button->getChildByName(kEffectName)) {
            button->removeChildByName(kEffectName);
        }
    }
    if (nodes_[std::size_t(level)]) {
        addIndicator(nodes_[std::size_t(level)]);
    }
    zo::set<keys::BetLevel>(static_cast<unsigned>(level));
    if (buttons_[std::size_t(level)]) {
        addIndicatorEffect(buttons_[std::size_t(level)]);
    }
}

void BettingDialog::addIndicator(stage::Node* node) {
    if (!indicator_ || indicator_->getParent() == node) {
        return;
    }
    // Moved without clean-up, so its turning goes on in the new place.
    stage::RefPtr<stage::Node> keep(indicator_);
    // Removal drops the parent's reference; keep holds the node alive until addChild() takes a new
    // one.
    if (indicator_->getParent()) {
        indicator_->removeFromParentAndCleanup(false);
    }
    node->addChild(indicator_, 10);
}

// Adds the clip under kEffectName, the name by which select() finds and removes it. Calling this
// twice without that removal would stack two clips on one button.
void BettingDialog::addIndicatorEffect(stage::Node* button) {
    const stage::Size size = button->getContentSize();
    // The glint keeps to the button's rounded body, not to its square box.
    auto* stencil = stage::DrawNode::create();
    const std::vector<stage::Vec2> body = roundedBody(size);
    stencil->drawSolidPoly(body.data(), static_cast<int>(body.size()), {1, 1, 1, 1});
    auto* clip = stage::ClippingNode::create(stencil);
    clip->setContentSize(size);
    // On a button 100 points wide the glint's centre goes from x -20 to 120, past the body's edges
    // at 4 and 96, so it enters and leaves through the clip's border.
    const stage::Vec2 start{-size.width * 0.2f, size.height / 2};
    const stage::Vec2 end{size.width * 1.2f, size.height / 2};
    auto addGlint = [clip, start, end] {
        stage::Sprite* glint = stage::Sprite::createWithSpriteFrameName("glint.png");
        if (!glint) {
            // An empty sprite takes the place of a missing frame, so the calls below have a node
            // to work on.
            glint = stage::Sprite::create();
        }
        glint->setBlendFunc(stage::BlendFunc::ADDITIVE);
        glint->setOpacity(kGlintOpacity);
        glint->setPosition(start);
        clip->addChild(glint);
        glint->runAction(Decoration::settling(stage::Sequence::create(
            stage::MoveTo::create(kGlintSeconds, end), stage::Place::create(start),
            stage::DelayTime::create(kGlintPause))));
    };
    button->addChild(clip, 5, kEffectName);
    // The three glints start at 0, 0.1 and 0.2 s, and each crosses in 0.5 s and then waits 0.5 s,
    // so they follow one another closely. The sequence runs on clip, which addGlint holds as a
    // bare pointer; a node that could outlive clip must not run it.
    clip->runAction(stage::Sequence::create(
        stage::CallFunc::create(addGlint), stage::DelayTime::create(kGlintStagger),
        stage::CallFunc::create(addGlint), stage::DelayTime::create(kGlintStagger),
        stage::CallFunc::create(addGlint)));
}

// The click and the tracking happen even for a level out of reach; only the selection is refused.
void BettingDialog::onLevelButtonPressed(int level) {
    playClickSound();
    trackEvent("Betting dialog", "Betting level", std::to_string(level));
    if (level > highestAffordable_) {
        return;
    }
    select(level);
}

void BettingDialog::onPlayButtonPressed() {
    playClickSound();
    trackEvent("Betting dialog", "Play button");
    // pressed_ is not reset, so one dialog acts on Play once and a double tap cannot open two
    // tables.
    if (pressed_ || highestAffordable_ < 0) {
        return;
    }
    pressed_ = true;
    if (fromTable_ || !navigation_) {
        hide();
        return;
    }
    navigation_->openTable(false);
}

} // namespace drel
