/*
 * Runs the home screen's bet slider and keeps the stored bet level within what the player's money
 * covers. Layout members arrive through onAssignMember(), then onNodeLoaded() builds the slider
 * and writes the bets. From then on updateBettingMoney() follows the money reported by the
 * observer, and onSliderMoved() follows the player's drags; both can write keys::BetLevel and move
 * the slider. The slider's percent is the level itself, 0 to 11.
 */
#include "Classes/interfaces/home-scene/layer/BettingNode.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/Decoration.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataFormat.hpp"
#include "platform/stage/IntervalActions.hpp"

#include <algorithm>

namespace drel {

const stage::Color4B BettingNode::kAffordableColour{250, 211, 147, 255};
const stage::Color4B BettingNode::kUnaffordableColour{140, 140, 140, 255};

bool BettingNode::init() {
    if (!Widget::init()) {
        return false;
    }
    // The callback captures this, so the node owns the observer and must not let it live longer
    // than itself.
    observer_ = std::make_unique<zo::DataHandler>(zo::DataHandler::LowestPriority);
    const std::string humanMoney = keys::Money::createKey(0u);
    observer_->setCallback(zo::DataHandler::SavingCallback(
        [this, humanMoney](unsigned key, const std::string& keyText, const std::string&) {
            // keys::Money is stored per index, so the key alone is not enough; comparing the text
            // with that of index 0 ignores money saved for the others.
            if (key == keys::Money::key && keyText == humanMoney) {
                updateBettingMoney(zo::get<keys::Money>(0u));
            }
        }));
    return true;
}

bool BettingNode::onAssignMember(const std::string& memberName, stage::Node* node) {
    if (memberName == "background") {
        background_ = node;
        return true;
    }
    if (memberName == "container") {
        container_ = node;
        return true;
    }
    if (memberName == "bettingTxt") {
        // A node of another type leaves the member null and is answered with false; the code that
        // uses it tests for null.
        bettingTxt_ = dynamic_cast<stage::ui::Text*>(node);
        return bettingTxt_ != nullptr;
    }
    if (memberName == "notifyTxt") {
        notifyTxt_ = node;
        return true;
    }
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        if (memberName == "level" + std::to_string(i) + "Label") {
            labels_[i] = dynamic_cast<stage::ui::Text*>(node);
            return labels_[i] != nullptr;
        }
    }
    return false;
}

void BettingNode::onNodeLoaded(stage::Node* node, stage::NodeLoader*) {
    if (node != this) {
        return;
    }
    // The slider has to exist before updateBettingMoney() below, or the stored level would not be
    // set on it.
    buildSlider();
    const auto& bets = getBettingMoneys();
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        if (labels_[i]) {
            labels_[i]->setString(formatMoney(bets[i], false));
        }
    }
    updateBettingMoney(zo::get<keys::Money>(0u));
}

void BettingNode::buildSlider() {
    // Without a container there is no slider, and getCurrentMoney() then answers for level 0. The
    // second test keeps a repeated call from adding another slider.
    if (!container_ || slider_) {
        return;
    }
    slider_ = stage::ui::Slider::create();
    slider_->ignoreContentAdaptWithSize(true);
    slider_->loadBarTexture("betting-track.png", stage::ui::TextureResType::PLIST);
    slider_->loadProgressBarTexture("betting-progress.png", stage::ui::TextureResType::PLIST);
    slider_->loadSlidBallTextures("sliderThumb.png", "", "", stage::ui::TextureResType::PLIST);
    // A maximum of 11 makes one step of the slider one level, so percent and level need no
    // conversion.
    slider_->setMaxPercent(static_cast<int>(kLevelCount) - 1);
    const stage::Size& area = container_->getContentSize();
    // A container 328 wide gives a slider of 300; one 60 wide would give 32 and is raised to 40.
    const float width = std::max(40.0f, area.width - 2 * kSliderMargin);
    slider_->setContentSize({width, kSliderHeight});
    slider_->setPosition(area.width / 2, area.height / 2);
    placeLevelLabels(area, width);
    slider_->addEventListener([this](stage::Ref*, stage::ui::Slider::EventType type) {
        if (type == stage::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
            onSliderMoved(slider_->getPercent());
        }
    });
    container_->addChild(slider_, 1);
    if (stage::Node* thumb = slider_->getSlidBallRenderer()) {
        thumb->runAction(Decoration::settling(stage::Sequence::create(
            stage::ScaleTo::create(0.4f, 1.15f), stage::ScaleTo::create(0.4f, 1.0f))));
    }
}

void BettingNode::placeLevelLabels(const stage::Size& area, float sliderWidth) {
    // Under each step of the slider; every other one above it, so long bets do not touch.
    const float left = (area.width - sliderWidth) / 2;
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        if (!labels_[i]) {
            continue;
        }
        // Twelve levels have eleven gaps between them, hence the division by kLevelCount - 1. With
        // a container of 328 and a slider of 300, left is 14: level 0 lands at 14, level 1 near
        // 41.3 and level 11 at 314.
        const float x = left + sliderWidth * static_cast<float>(i) / (kLevelCount - 1);
        const float offset = i % 2 == 0 ? -kLabelOffset : kLabelOffset;
        labels_[i]->setPosition(x, area.height / 2 + offset);
    }
}

void BettingNode::showLevel(unsigned level) {
    if (!bettingTxt_) {
        return;
    }
    // A stored level of 12 or more falls back to level 0 instead of reading past the bets.
    const std::size_t shown = level < kLevelCount ? level : 0;
    bettingTxt_->setString(formatMoney(getBettingMoneys()[shown], false));
}

void BettingNode::updateBettingMoney(long long money) {
    highestAffordable_ = MoneyRules::highestAffordableLevel(money);
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        const bool affordable = static_cast<int>(i) <= highestAffordable_;
        if (labels_[i]) {
            labels_[i]->setTextColor(affordable ? kAffordableColour : kUnaffordableColour);
        }
    }
    // Comes before the early return, so the text shows the stored bet even when no level is
    // affordable.
    showLevel(zo::get<keys::BetLevel>());
    if (highestAffordable_ < 0) {
        if (container_) {
            container_->setVisible(false);
        }
        if (notifyTxt_) {
            notifyTxt_->setVisible(true);
        }
        return;
    }
    // highestAffordable_ is 0 or more here; -1 cast to unsigned would become the largest value and
    // let any stored level through. With 3 affordable and 8 stored, 3 is written back.
    const unsigned level =
        std::min(static_cast<unsigned>(highestAffordable_), zo::get<keys::BetLevel>());
    if (zo::get<keys::BetLevel>() != level) {
        zo::set<keys::BetLevel>(level);
    }
    showLevel(level);
    if (slider_) {
        slider_->setPercent(static_cast<int>(level));
    }
    if (container_) {
        container_->setVisible(true);
    }
    if (notifyTxt_) {
        notifyTxt_->setVisible(false);
    }
}

// A drag to 9 with level 4 the highest covered puts the slider back to 4, stores 4 and reports 4
// through onChange_. With nothing affordable, the lower bound turns -1 into 0 before the unsigned
// cast.
void BettingNode::onSliderMoved(int value) {
    const int level =
        std::clamp(std::min(value, highestAffordable_), 0, static_cast<int>(kLevelCount) - 1);
    if (slider_) {
        slider_->setPercent(level);
    }
    zo::set<keys::BetLevel>(static_cast<unsigned>(level));
    showLevel(static_cast<unsigned>(level));
    if (onChange_) {
        onChange_(level);
    }
}

long long BettingNode::getCurrentMoney() const {
    const int level = slider_ ? slider_->getPercent() : 0;
    return MoneyRules::betForLevel(static_cast<unsigned>(level));
}

} // namespace drel
