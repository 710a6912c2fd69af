/*
 * Builds the money text and its colour, then floats the label over a seat. setPoints fills the
 * label and runAnimation moves it, either leaving it in place or removing it at the end.
 */
#include "Classes/interfaces/game-scene/nodes/PointsLabel.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"

namespace drel {

const stage::Color4B PointsLabel::kGainColor(255, 214, 64, 255);
const stage::Color4B PointsLabel::kLossColor(190, 190, 190, 255);

namespace {
constexpr float kStayRise = 10.0f;
constexpr float kFadeStart = 0.7f;
constexpr float kFadeShare = 0.3f;
} // namespace

PointsLabel* PointsLabel::create() {
    auto* label = new PointsLabel();
    if (label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

// A doubled gain is shown as its base amount: 2000 becomes 1000 followed by " X 2". Losses and
// other seats' gains keep the whole amount, and zero takes the loss colour.
void PointsLabel::setPoints(long long amount, bool isHuman) {
    std::string suffix;
    long long shown = amount;
    if (isHuman && amount > 0 && zo::get<keys::LuckyStar>()) {
        suffix = " X 2";
        shown = amount / 2;
    }
    setString(formatMoney(shown, true) + suffix);
    setTextColor(shown > 0 ? kGainColor : kLossColor);
}

void PointsLabel::runAnimation(float duration, float distance, bool fade) {
    if (!fade) {
        runAction(stage::MoveBy::create(duration, {0, kStayRise}));
        return;
    }
    // The wait and the fade add up to the full duration, so both branches end together: over 2 s
    // the label waits 1.4 s and fades for 0.6 s. Removal comes last.
    runAction(stage::Sequence::create(
        stage::Spawn::create(
            stage::MoveBy::create(duration, {0, distance}),
            stage::Sequence::create(stage::DelayTime::create(kFadeStart * duration),
                                    stage::FadeOut::create(kFadeShare * duration))),
        stage::RemoveSelf::create()));
}

} // namespace drel
