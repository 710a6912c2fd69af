/*
 * Turns a list of amounts into a line scaled to the node's content size, which must therefore be
 * set before setAmounts. linePoints does the geometry without touching the node, and setAmounts
 * draws frame, line and end dot from its result.
 */
#include "Classes/common/StatisticsChart.hpp"

#include <algorithm>

namespace drel {

std::vector<stage::Vec2> StatisticsChart::linePoints(const std::vector<long long>& amounts,
                                                     const stage::Size& box) {
    std::vector<stage::Vec2> points;
    if (amounts.empty()) {
        return points;
    }
    const auto [low, high] = std::minmax_element(amounts.begin(), amounts.end());
    // In long double: the difference of two 64-bit amounts can leave the range of long long.
    const long double span = static_cast<long double>(*high) - static_cast<long double>(*low);
    const std::size_t last = amounts.size() - 1;
    points.reserve(amounts.size());
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // Three amounts in a box 100 wide land at 0, 50 and 100. A single amount is centred, which
        // also avoids dividing by zero.
        const float x = last == 0 ? box.width / 2 : box.width * static_cast<float>(i) / last;
        // In a box 100 high, the amounts -50, 0 and 150 span 200 and give heights 0, 25 and 100.
        const float y = span <= 0
                            ? box.height / 2
                            : static_cast<float>((static_cast<long double>(amounts[i]) - *low) /
                                                 span * box.height);
        points.emplace_back(x, y);
    }
    return points;
}

void StatisticsChart::setAmounts(const std::vector<long long>& amounts) {
    // Without this, a second call would draw over the earlier chart.
    clear();
    const stage::Size box = getContentSize();
    drawSolidRect(stage::Vec2(0, 0), stage::Vec2(box.width, box.height),
                  stage::Color4F(0.02f, 0.10f, 0.06f, 0.55f));
    drawRect(stage::Vec2(0, 0), stage::Vec2(box.width, box.height),
             stage::Color4F(1.0f, 0.87f, 0.43f, 0.8f), 1.5f);
    const stage::Color4F line(0.45f, 0.95f, 0.55f, 1.0f);
    const std::vector<stage::Vec2> points = linePoints(amounts, box);
    // Starts at the second point, as each segment joins a point to the one before; a single amount
    // shows only the dot, and an empty list only the frame.
    for (std::size_t i = 1; i < points.size(); ++i) {
        drawLine(points[i - 1], points[i], line, 2.0f);
    }
    if (!points.empty()) {
        drawDot(points.back(), 3.5f, stage::Color4F(1.0f, 0.87f, 0.43f, 1.0f));
    }
}

} // namespace drel
