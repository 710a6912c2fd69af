#pragma once

#include "platform/stage/Sprite.hpp"
#include "platform/stage/Vec2.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "rules/drel/PlayerRanking.hpp"

#include <string>
#include <vector>

namespace drel {

using engine_kiro::drel::PlayerRanking;

/// A seat's result badge; the winning badges get light bands sweeping over their lettering.
/// Main thread only.
class FinishingAnimation : public stage::Node,
                           public stage::NodeLoaderListener,
                           public stage::MemberVariableAssigner {
  public:
    /// (x1 * 10000 + x2, y) in thousandths of the badge's size: one lettering segment.
    using Segments = std::vector<stage::Vec2>;

    STAGE_CREATE_FUNC(FinishingAnimation)

    void setRanking(PlayerRanking ranking);
    /// The badge frame of a ranking; empty for a hidden badge (Released).
    static std::string frameName(PlayerRanking ranking);
    static bool hasLight(PlayerRanking ranking);

    void addEffect(stage::Node* badge);
    void addBaseEffect(stage::Sprite* badge, const Segments& segments);
    void addNhatEffect(stage::Sprite* badge);
    void addNhiEffect(stage::Sprite* badge);
    void addUKhanEffect(stage::Sprite* badge);
    void addUTronEffect(stage::Sprite* badge);

    /// The lettering of a badge picture, read once from "glyph-masks.json".
    static const Segments& segmentsOf(const std::string& frameName);

    stage::Sprite* getBadge() const { return badge_; }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;

  protected:
    FinishingAnimation() = default;

  public:
    static constexpr const char* kRankLabelName = "rank";

  private:
    static constexpr float kRankFontSize = 13.0f;
    /// The middle of the plate, above the picture's shadow.
    static constexpr float kRankHeight = 0.56f;
    void writeRank(engine_kiro::drel::PlayerRanking ranking);
    stage::Sprite* badge_ = nullptr;
};

} // namespace drel
