/*
 * Shows a seat's ranking as a badge picture with the rank written on it, and sweeps bands of light
 * over the lettering of four winning ranks. setRanking drives it all: it clears the badge, picks
 * the frame, adds the label and then starts the effect for that rank. The effect builds a stencil
 * from line segments read from a JSON file, and timed callbacks add moving lights beneath the
 * clipping node that uses it. The layout loader must have bound badge_ first, otherwise setRanking
 * does nothing.
 */
#include "Classes/interfaces/game-scene/nodes/FinishingAnimation.hpp"

#include "Classes/common/Decoration.hpp"
#include "Classes/common/MultilingualLabel.hpp"

#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "platform/stage/ClippingNode.hpp"
#include "platform/stage/DrawNode.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/SpriteFrameCache.hpp"

#include <nlohmann/json.hpp>

#include <map>

namespace drel {
namespace {

constexpr const char* kGlyphMaskFile = "glyph-masks.json";
// addBaseEffect gives the clipping node this name and addEffect looks it up by it, so both must
// use the same constant.
constexpr const char* kClippingName = "clipping";
constexpr float kLightScale = 5.0f;
constexpr float kLightRotation = -30.0f;
constexpr std::uint8_t kLightOpacity = 150;
constexpr float kStencilLineWidth = 2.0f;

// Maps a frame name to its list of number pairs. An empty text gives an empty map, and a parse or
// type error is logged while the entries read before it are kept.
std::map<std::string, FinishingAnimation::Segments> readGlyphMasks() {
    std::map<std::string, FinishingAnimation::Segments> masks;
    const std::string text = stage::FileUtils::getInstance().getStringFromFile(kGlyphMaskFile);
    if (text.empty()) {
        return masks;
    }
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        for (const auto& [name, list] : document.items()) {
            FinishingAnimation::Segments& segments = masks[name];
            for (const auto& pair : list) {
                // at() throws when a pair has fewer than two numbers, which ends the reading in
                // the handler below.
                segments.push_back({pair.at(0).get<float>(), pair.at(1).get<float>()});
            }
        }
    } catch (const std::exception& error) {
        STAGE_LOG_ERROR();
        STAGE_LOG_INFO("%s: %s", kGlyphMaskFile, error.what());
    }
    return masks;
}

} // namespace

bool FinishingAnimation::onAssignMember(const std::string& name, stage::Node* node) {
    return bindMember(name, "sprStatus", node, badge_);
}

void FinishingAnimation::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    if (requireMember(badge_, "sprStatus")) {
        // The badge stays hidden after loading until setRanking has a frame to show.
        badge_->setVisible(false);
    }
}

std::string FinishingAnimation::frameName(PlayerRanking ranking) {
    switch (ranking) {
    case PlayerRanking::First:
        return "Nhat.png";
    case PlayerRanking::Second:
        return "Nhi.png";
    case PlayerRanking::Third:
        return "Ba.png";
    case PlayerRanking::Burnt:
        return "Chay.png";
    case PlayerRanking::InstantWin:
        return "UKhan.png";
    case PlayerRanking::FullInstantWin:
        return "UTron.png";
    case PlayerRanking::Compensating:
        return "DenLang.png";
    case PlayerRanking::Released:
        return std::string();
    default:
        return "Bet.png";
    }
}

// Names the same four rankings that get an effect in setRanking's switch, so a change to one has
// to be made in the other.
bool FinishingAnimation::hasLight(PlayerRanking ranking) {
    return ranking == PlayerRanking::First || ranking == PlayerRanking::Second ||
           ranking == PlayerRanking::InstantWin || ranking == PlayerRanking::FullInstantWin;
}

void FinishingAnimation::setRanking(PlayerRanking ranking) {
    if (badge_ == nullptr) {
        return;
    }
    // Removes the label and clipping node of the previous ranking; without this a second call
    // would stack a new rank over the old one.
    badge_->removeAllChildren();
    badge_->setVisible(true);
    const std::string frame = frameName(ranking);
    // Released has an empty frame name and ends here, as does a ranking whose picture is not in
    // the cache, leaving the badge hidden.
    if (frame.empty() || !stage::SpriteFrameCache::getInstance().hasSpriteFrame(frame)) {
        badge_->setVisible(false);
        return;
    }
    // The frame goes first because the label and the stencil are both placed from the badge's
    // content size. The label goes before the effect so that the light is drawn over it.
    badge_->setSpriteFrame(frame);
    writeRank(ranking);
    switch (ranking) {
    case PlayerRanking::First:
        addNhatEffect(badge_);
        break;
    case PlayerRanking::Second:
        addNhiEffect(badge_);
        break;
    case PlayerRanking::InstantWin:
        addUKhanEffect(badge_);
        break;
    case PlayerRanking::FullInstantWin:
        addUTronEffect(badge_);
        break;
    default:
        break;
    }
}

// The plate is plain: the rank is written on it in the player's language (and follows a change
// of language), under the light of the winning badges.
void FinishingAnimation::writeRank(PlayerRanking ranking) {
    const int value = int(ranking);
    auto* words = MultilingualLabel::create();
    words->setName(kRankLabelName);
    words->setFontName("DejaVuSans-Bold.ttf");
    words->setFontSize(kRankFontSize);
    words->setTextColor(stage::Color4B(255, 252, 240, 255));
    words->enableOutline(stage::Color4B(0, 0, 0, 180), 1);
    // Values 1 to 10 select their own text and anything else falls back to 4, so 7 gives
    // "results_rank_7" and 12 gives "results_rank_4".
    words->setKey("results_rank_" + std::to_string(value >= 1 && value <= 10 ? value : 4));
    const stage::Size size = badge_->getContentSize();
    words->setPosition(size.width / 2, size.height * kRankHeight);
    badge_->addChild(words);
}

const FinishingAnimation::Segments& FinishingAnimation::segmentsOf(const std::string& frameName) {
    // The file is read at the first call and the map is kept for the life of the program, so
    // returned references stay valid. A failed read is not tried again, and unknown names share
    // one empty list.
    static const std::map<std::string, Segments> masks = readGlyphMasks();
    static const Segments none;
    auto found = masks.find(frameName);
    return found == masks.end() ? none : found->second;
}

void FinishingAnimation::addNhatEffect(stage::Sprite* badge) {
    addBaseEffect(badge, segmentsOf("Nhat.png"));
}

void FinishingAnimation::addNhiEffect(stage::Sprite* badge) {
    addBaseEffect(badge, segmentsOf("Nhi.png"));
}

void FinishingAnimation::addUKhanEffect(stage::Sprite* badge) {
    addBaseEffect(badge, segmentsOf("UKhan.png"));
}

void FinishingAnimation::addUTronEffect(stage::Sprite* badge) {
    addBaseEffect(badge, segmentsOf("UTron.png"));
}

// Draws each segment as a line into a stencil, so the light added later shows only where the
// lettering is. The badge must already carry its final frame, since the thousandths are scaled by
// its size.
void FinishingAnimation::addBaseEffect(stage::Sprite* badge, const Segments& segments) {
    const stage::Size size = badge->getContentSize();
    auto* stencil = stage::DrawNode::create();
    for (const stage::Vec2& segment : segments) {
        // Both ends are packed in one number: 1200480 gives x1 = 120 and x2 = 480, which on a
        // badge 200 wide runs from 24 to 96. The largest value, 10001000, is still exact in a
        // float.
        const int code = int(segment.x);
        const int x1 = code / 10000;
        const int x2 = code - x1 * 10000;
        const float y = size.height * segment.y / 1000.0f;
        stencil->drawLine({size.width * float(x1) / 1000.0f, y},
                          {size.width * float(x2) / 1000.0f, y}, {1, 1, 1, 1}, kStencilLineWidth);
    }
    auto* clipping = stage::ClippingNode::create(stencil);
    clipping->setPositionNormalized({0, 0});
    clipping->setAnchorPoint(stage::Vec2::ANCHOR_MIDDLE);
    clipping->setName(kClippingName);
    badge->addChild(clipping);
    auto addBand = [this, badge] { addEffect(badge); };
    // Three bands start one gap apart, the first with no delay. The sequence runs on the clipping
    // node, which is already named and attached, so addEffect can find it under the badge.
    clipping->runAction(stage::Sequence::create(
        stage::CallFunc::create(addBand), stage::DelayTime::create(timings::kBadgeLightGap),
        stage::CallFunc::create(addBand), stage::DelayTime::create(timings::kBadgeLightGap),
        stage::CallFunc::create(addBand)));
}

// Adds one band of light under the clipping node. Without that node or the light picture it
// returns and the badge simply stays unlit.
void FinishingAnimation::addEffect(stage::Node* badge) {
    stage::Node* clipping = badge->getChildByName(kClippingName);
    if (clipping == nullptr) {
        return;
    }
    auto* light = stage::Sprite::createWithSpriteFrameName("light.png");
    if (light == nullptr) {
        return;
    }
    const stage::Size size = badge->getContentSize();
    light->setScale(kLightScale);
    // Starts two badge widths to the right and ends two to the left of the origin: for a width of
    // 200, from x = 400 to x = -400. The lettering lies between 0 and 200, so the band crosses all
    // of it.
    light->setPosition(2 * size.width, size.height / 2);
    light->setBlendFunc(stage::BlendFunc::ADDITIVE);
    light->setRotation(kLightRotation);
    light->setOpacity(kLightOpacity);
    light->setFlippedX(true);
    clipping->addChild(light);
    // After the sweep the light waits for the same length of time, then a move of zero duration
    // puts it back at its starting point. It remains a child of the clipping node until the badge
    // is cleared.
    light->runAction(Decoration::settling(stage::Sequence::create(
        stage::MoveTo::create(timings::kBadgeLightSweep, {-2 * size.width, size.height / 2}),
        stage::DelayTime::create(timings::kBadgeLightSweep),
        stage::MoveTo::create(0.0f, {2 * size.width, size.height / 2}))));
}

} // namespace drel
