#pragma once

#include "libraries/zo-library/Classes/ZODataHandler.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"
#include "platform/stage/ui/Slider.hpp"
#include "platform/stage/ui/Text.hpp"
#include "platform/stage/ui/Widget.hpp"

#include <array>
#include <functional>
#include <memory>

namespace drel {

/// The bet slider of the home screen: one step per level, stopping at the highest level the
/// money covers, with the bets written under it. With no level affordable a notice replaces it.
class BettingNode : public stage::ui::Widget,
                    public stage::MemberVariableAssigner,
                    public stage::NodeLoaderListener {
  public:
    static constexpr const char* kClassName = "BettingNode";
    static constexpr std::size_t kLevelCount = 12;
    using Loader = stage::CustomNodeLoader<BettingNode, stage::ui::WidgetLoader>;
    using ChangeCallback = std::function<void(int level)>;

    STAGE_CREATE_FUNC(BettingNode)
    bool init() override;

    void updateBettingMoney(long long money);
    /// The bet of the slider's level.
    long long getCurrentMoney() const;
    void SetPercentageChangeCallback(ChangeCallback callback) { onChange_ = std::move(callback); }
    /// What a move of the slider to `value` does (the slider's value-changed event).
    void onSliderMoved(int value);

    stage::ui::Slider* getSlider() const { return slider_; }
    stage::Node* getContainer() const { return container_; }
    stage::Node* getNotice() const { return notifyTxt_; }
    stage::ui::Text* getBettingText() const { return bettingTxt_; }
    stage::ui::Text* getLevelLabel(int level) const { return labels_.at(std::size_t(level)); }
    int getHighestAffordable() const { return highestAffordable_; }

    bool onAssignMember(const std::string& memberName, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;

    static const stage::Color4B kAffordableColour;
    static const stage::Color4B kUnaffordableColour;

  private:
    static constexpr float kSliderMargin = 14.0f;
    static constexpr float kSliderHeight = 12.0f;
    static constexpr float kLabelOffset = 16.0f;

    void buildSlider();
    void placeLevelLabels(const stage::Size& area, float sliderWidth);
    void showLevel(unsigned level);

    stage::Node* background_ = nullptr;
    stage::Node* container_ = nullptr;
    stage::ui::Text* bettingTxt_ = nullptr;
    stage::Node* notifyTxt_ = nullptr;
    std::array<stage::ui::Text*, kLevelCount> labels_{};
    stage::ui::Slider* slider_ = nullptr;
    int highestAffordable_ = -1;
    ChangeCallback onChange_;
    std::unique_ptr<zo::DataHandler> observer_;
};

} // namespace drel
