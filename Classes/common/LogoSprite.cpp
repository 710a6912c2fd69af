/*
 * Sweeps a band of light across the logo, visible only where a stencil of thin rectangles lets it
 * through. Loading the layout supplies the "background" sprite, and the first onEnter lays a
 * clipping node with the same geometry over it. The rectangles come from "glyph-masks.json";
 * without usable data there, the stencil is the whole plate. shine_ remembers the clipping node,
 * so entering the scene again adds no second light.
 */
#include "Classes/common/LogoSprite.hpp"

#include "Classes/common/Decoration.hpp"

#include "platform/stage/ActionEase.hpp"
#include "platform/stage/ClippingNode.hpp"
#include "platform/stage/DrawNode.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace drel {
namespace {

constexpr const char* kLogoFrame = "logo-drel.png";
constexpr float kSweepSeconds = 4.0f;
constexpr float kPauseSeconds = 2.0f;

} // namespace

void LogoSprite::registerLoader() {
    stage::NodeLoaderLibrary::getInstance().registerNodeLoader(kClassName,
                                                               std::make_shared<Loader>());
}

LogoSprite* LogoSprite::openNode(const std::string& layout) {
    // The reader finds the root's class by its registered name, so the loader has to be there
    // before the file is read.
    registerLoader();
    stage::LayoutReader reader;
    return dynamic_cast<LogoSprite*>(reader.readNodeGraphFromFile(layout));
}

// A "background" that is not a sprite is refused and leaves the pointer null, and onEnter then
// adds no light.
bool LogoSprite::onAssignMember(const std::string& memberName, stage::Node* node) {
    if (memberName == "background") {
        background_ = dynamic_cast<stage::Sprite*>(node);
        return background_ != nullptr;
    }
    return false;
}

void LogoSprite::onEnter() {
    Node::onEnter();
    if (background_ && !shine_) {
        addLightShiningEffect(background_);
    }
}

stage::Node* LogoSprite::buildLetteringStencil(const stage::Size& size) {
    auto* lines = stage::DrawNode::create();
    const std::string text = stage::FileUtils::getInstance().getStringFromFile("glyph-masks.json");
    // With exceptions off, a missing or broken file gives a discarded value instead of a throw.
    // The key is tested before it is indexed, because indexing a constant JSON object needs an
    // existing key.
    const nlohmann::json masks = nlohmann::json::parse(text, nullptr, false);
    if (masks.is_discarded() || !masks.contains(kLogoFrame) || !masks[kLogoFrame].is_array()) {
        // Without the lettering the light sweeps the whole plate.
        lines->drawSolidRect({0, 0}, {size.width, size.height}, {1, 1, 1, 1});
        return lines;
    }
    const nlohmann::json& segments = masks[kLogoFrame];
    // The set sorts the rows and drops duplicates, so each gap measured below is greater than
    // zero.
    std::set<int> rows;
    for (const auto& entry : segments) {
        if (entry.is_array() && entry.size() == 2 && entry[1].is_number_integer()) {
            rows.insert(entry[1].get<int>());
        }
    }
    // Each row of lettering becomes a line as thick as the gap to the next one.
    float spacing = 1000.0f;
    for (auto it = rows.begin(); it != rows.end() && std::next(it) != rows.end(); ++it) {
        spacing = std::min(spacing, static_cast<float>(*std::next(it) - *it));
    }
    // Rows 100, 120 and 150 have a smallest gap of 20 thousandths; at height 100 that is 2 units,
    // and the line becomes 4.4 thick, so close rows overlap without dark seams. With fewer than
    // two rows the spacing stays 1000 and a line covers the full height.
    const float thickness = std::max(0.6f, spacing / 1000.0f * size.height * 2.2f);
    for (const auto& entry : segments) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() ||
            !entry[1].is_number_integer()) {
            continue;
        }
        // An entry holds both ends of a segment in one number, then its row, all in thousandths of
        // the size. For [1200340, 500] on a 400 by 100 sprite, the ends 120 and 340 give x from 48
        // to 136, and y is 50.
        const int code = entry[0].get<int>();
        const float x1 = static_cast<float>(code / 10000) / 1000.0f * size.width;
        const float x2 = static_cast<float>(code % 10000) / 1000.0f * size.width;
        const float y = static_cast<float>(entry[1].get<int>()) / 1000.0f * size.height;
        // The extra quarter unit at each end keeps a segment visible even when both its ends are
        // equal.
        lines->drawSolidRect({x1 - 0.25f, y - thickness / 2}, {x2 + 0.25f, y + thickness / 2},
                             {1, 1, 1, 1});
    }
    return lines;
}

// The sprite must already have a parent, since the clip is added as its sibling, one step above
// it. Anchor, position and scale are copied so that the stencil lies exactly over the artwork.
void LogoSprite::addLightShiningEffect(stage::Sprite* sprite) {
    const stage::Size size = sprite->getContentSize();
    auto* clip = stage::ClippingNode::create(buildLetteringStencil(size));
    clip->setContentSize(size);
    clip->setAnchorPoint(sprite->getAnchorPoint());
    clip->setPosition(sprite->getPosition());
    clip->setScale(sprite->getScaleX(), sprite->getScaleY());

    stage::Sprite* light = stage::Sprite::createWithSpriteFrameName("light.png");
    // An empty sprite stands in when the frame is missing, so the calls below still have a node to
    // work on.
    if (!light) {
        light = stage::Sprite::create();
    }
    light->setBlendFunc(stage::BlendFunc::ADDITIVE);
    light->setOpacity(226);
    // The band of "light.png" is drawn upright: a slight slant, mirrored, reads as a glint.
    light->setRotation(18);
    light->setFlippedX(true);
    light->setScale(2);
    const stage::Vec2 start{size.width + 30, size.height / 2};
    const stage::Vec2 end{-30, size.height / 2};
    light->setPosition(start);
    clip->addChild(light);
    sprite->getParent()->addChild(clip, sprite->getLocalZOrder() + 1);
    // One cycle is four seconds of sweep, two of rest, then a jump back to the right. Without that
    // jump a repeated MoveTo would start where it ends and the light would stand still.
    light->runAction(Decoration::settling(stage::Sequence::create(
        stage::MoveTo::create(kSweepSeconds, end), stage::DelayTime::create(kPauseSeconds),
        stage::Place::create(start))));
    shine_ = clip;
}

} // namespace drel
