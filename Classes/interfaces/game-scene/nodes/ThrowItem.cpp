/*
 * Loads a throwable item from its layout, gives it a pair of pictures and plays its flight and
 * splat. The expected order is openNode, adding the node to a parent, setType, then action. The
 * node itself carries the arc, spin and scaling, while its two child sprites run their own timers
 * that swap the whole item for the splat on landing. Those timers and the final removal share the
 * same duration, so they stay in step without callbacks.
 */
#include "Classes/interfaces/game-scene/nodes/ThrowItem.hpp"

#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "Classes/interfaces/game-scene/nodes/TableRandom.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"

#include <memory>

#include <array>

namespace drel {
namespace {

struct ItemFrames {
    const char* item;
    const char* splat;
};

// Indexed by type, so the order of the rows fixes what the numbers given to setType mean.
constexpr std::array<ItemFrames, ThrowItem::kTypeCount> kFrames = {{
    {"tomato.png", "tomato_smash.png"},
    {"egg.png", "egg_smash.png"},
    {"boom.png", "boom_smash.png"},
    {"shit.png", "shit_smash.png"},
}};
constexpr float kControlSpread = 40.0f;
constexpr float kPeakScale = 2.0f;
// This share and the next add up to 1, so scaling ends with the flight: in a 1 s throw the item
// grows for 0.6 s and shrinks for 0.4 s.
constexpr float kGrowShare = 0.6f;
constexpr float kShrinkShare = 0.4f;
constexpr float kSplatFade = 1.5f;
constexpr float kSplatDrop = -10.0f;

// The control points are absolute positions in the parent's space, as the arc was tuned.
stage::Vec2 randomControl() {
    return {stage::RandomHelper::randomReal(-kControlSpread, kControlSpread),
            stage::RandomHelper::randomReal(-kControlSpread, kControlSpread)};
}

stage::FiniteTimeAction* landAndFade(float duration) {
    return stage::Sequence::create(
        stage::DelayTime::create(duration), stage::Show::create(),
        stage::Spawn::create(stage::MoveBy::create(kSplatFade, {0, kSplatDrop}),
                             stage::FadeTo::create(kSplatFade, 0)));
}

} // namespace

ThrowItem* ThrowItem::openNode(const std::string& layoutName) {
    stage::NodeLoaderLibrary& library = stage::NodeLoaderLibrary::getInstance();
    // The loader is registered on first use only; later calls find it in the shared library.
    if (library.getNodeLoader("ThrowItem") == nullptr) {
        library.registerNodeLoader(
            "ThrowItem",
            std::make_shared<stage::CustomNodeLoader<ThrowItem, stage::ui::WidgetLoader>>());
    }
    stage::LayoutReader reader(library);
    return dynamic_cast<ThrowItem*>(reader.readNodeGraphFromFile(layoutName));
}

unsigned ThrowItem::randomType() {
    constexpr std::array<unsigned, kTypeCount> types = {0, 1, 2, 3};
    // The draw has 101 values, so type 0 comes up for 26 of them and the other types for 25 each.
    return types[unsigned(tableRandomPercent()) % kTypeCount];
}

bool ThrowItem::onAssignMember(const std::string& name, stage::Node* node) {
    return bindMember(name, "item", node, item_) ||
           bindMember(name, "itemBroken", node, itemBroken_);
}

void ThrowItem::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    requireMember(item_, "item");
    requireMember(itemBroken_, "itemBroken");
}

void ThrowItem::setType(unsigned type) {
    // Checked before the table is indexed; the previous type and pictures stay.
    if (type >= kTypeCount) {
        return;
    }
    type_ = type;
    if (item_ != nullptr) {
        item_->setSpriteFrame(kFrames[type].item);
    }
    if (itemBroken_ != nullptr) {
        itemBroken_->setSpriteFrame(kFrames[type].splat);
    }
}

void ThrowItem::action(const stage::Vec2& from, const stage::Vec2& to, float duration) {
    stage::Node* parent = getParent();
    if (parent == nullptr || item_ == nullptr || itemBroken_ == nullptr) {
        return;
    }
    // Node positions and the end of the curve are in the parent's space, so both world points are
    // converted first.
    const stage::Vec2 start = parent->convertToNodeSpace(from);
    const stage::Vec2 end = parent->convertToNodeSpace(to);
    setPosition(start);
    setScale(1.0f);
    setRotation(0.0f);
    item_->setVisible(true);
    itemBroken_->setVisible(false);
    stage::BezierConfig curve;
    curve.controlPoint_1 = randomControl();
    curve.controlPoint_2 = randomControl();
    curve.endPosition = end;
    runAction(stage::Spawn::create(
        stage::BezierTo::create(duration, curve), stage::RotateBy::create(duration, 360.0f),
        stage::Sequence::create(stage::ScaleTo::create(kGrowShare * duration, kPeakScale),
                                stage::ScaleTo::create(kShrinkShare * duration, 1.0f))));
    // The splat starts hidden and appears after the flight, just as the item below begins to fade.
    // Both then sink by 10 together.
    itemBroken_->runAction(landAndFade(duration));
    item_->runAction(stage::Sequence::create(
        stage::DelayTime::create(duration),
        stage::Spawn::create(stage::MoveBy::create(kSplatFade, {0, kSplatDrop}),
                             stage::FadeTo::create(kSplatFade, 0))));
    // Waits for the flight and the fade, for example 1 + 1.5 = 2.5 s, so the node is not removed
    // while its sprites are still animating.
    runAction(stage::Sequence::create(stage::DelayTime::create(duration + kSplatFade),
                                      stage::RemoveSelf::create()));
}

} // namespace drel
