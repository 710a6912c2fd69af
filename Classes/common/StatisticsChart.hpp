#pragma once

#include "platform/stage/DrawNode.hpp"

#include <vector>

namespace drel {

/// The player's money game after game as a line over a framed area, drawn with the engine's
/// draw node: the line rises and falls between the smallest and the largest amount shown.
class StatisticsChart : public stage::DrawNode {
  public:
    STAGE_CREATE_FUNC(StatisticsChart)

    /// The points of the line inside a box of this size: one per amount, evenly spaced from the
    /// left edge to the right; the smallest amount on the bottom edge, the largest on the top.
    /// Equal amounts make a level line at mid height; a single amount a point at the centre.
    static std::vector<stage::Vec2> linePoints(const std::vector<long long>& amounts,
                                               const stage::Size& box);

    /// Draws the frame and the line over the node's content size.
    void setAmounts(const std::vector<long long>& amounts);

  protected:
    StatisticsChart() = default;
};

} // namespace drel
