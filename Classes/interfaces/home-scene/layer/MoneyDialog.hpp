#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/Navigation.hpp"
#include "Classes/interfaces/home-scene/WaitingDialog.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/ui/Text.hpp"

#include <memory>

namespace drel {

/// Shown when the player cannot cover the smallest bet: a small grant to play on at once, or a
/// rewarded video for more.
class MoneyDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "MoneyDialog";
    static constexpr const char* kLayout = "common/MoneyDialog";

    STAGE_CREATE_FUNC(MoneyDialog)
    /// Its play button grants the chips and opens the table through `navigation` (null: it
    /// only grants).
    static MoneyDialog* openNode(std::shared_ptr<Navigation> navigation);
    bool init() override;

    void onWatchAdsButtonPressed();
    /// The grant, bet level 0 and the last saved table reopened.
    void onPlayButtonPressed();
    stage::ui::Text* getFreeLabel() const { return freeLabel_; }
    stage::ui::Text* getRewardLabel() const { return rewardLabel_; }

  protected:
    void onLoaded() override;

  private:
    stage::ui::Text* freeLabel_ = nullptr;
    stage::ui::Text* rewardLabel_ = nullptr;
    stage::RefPtr<WaitingDialog> waiting_;
    std::shared_ptr<Navigation> navigation_;
    bool played_ = false;
};

/// Free chips from the home screen: a rewarded video.
class VideoDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "VideoDialog";
    static constexpr const char* kLayout = "common/VideoDialog";

    STAGE_CREATE_FUNC(VideoDialog)
    static VideoDialog* openNode();
    bool init() override;

    void onWatchAdsButtonPressed();
    stage::ui::Text* getRewardLabel() const { return rewardLabel_; }

  protected:
    void onLoaded() override;

  private:
    stage::ui::Text* rewardLabel_ = nullptr;
    stage::RefPtr<WaitingDialog> waiting_;
};

} // namespace drel
