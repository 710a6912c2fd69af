#pragma once

#include "Classes/common/MoneyRules.hpp"
#include "libraries/zo-library/Classes/dialog/BackButtonListener.hpp"
#include "platform/stage/Node.hpp"

#include <memory>
#include <string>

namespace stage {
class Label;
class Scene;
} // namespace stage

namespace zo::dialog {
class Dialog;
} // namespace zo::dialog

namespace drel {

class AdsInterface;

/// The showcase's dialogs page: over the table, a chip shop dialog and a notice dialog stacked
/// on it (the back key closes the top one), and a rewarded video that, watched to the end, adds
/// the rewarded video's chips to the stored money. With no dialog left, the back key returns to the
/// table.
class ShowcaseDialogsPage : public stage::Node, public zo::BackButtonListener<ShowcaseDialogsPage> {
  public:
    static constexpr long long kVideoReward = MoneyRules::kRewardedVideoChips;
    /// The value of --showcase-page that opens this page instead of the table.
    static constexpr const char* kPageName = "dialogs";

    /// The table with this page over it, the save file opened and the ads plugin's rewarded
    /// video as the ads service, with the configuration of `configFile` (empty:
    /// configs/app.json).
    static stage::Scene* createScene(const std::string& configFile = {});
    /// Replaces the running scene with the page.
    static void open(const std::string& configFile = {});
    /// The page with the given ads service (not owned; it must outlive the page).
    static ShowcaseDialogsPage* create(AdsInterface* ads);

    /// Shows the shop dialog and the notice dialog over it.
    void openDialogs();
    /// Closes the dialogs and plays the rewarded video.
    void watchVideo();
    /// The human's stored money.
    static long long storedMoney();

    zo::dialog::Dialog* getShopDialog() const { return shop_; }
    zo::dialog::Dialog* getNoticeDialog() const { return notice_; }
    const std::string& getStatusText() const { return statusText_; }

    void onBackButtonPressed() override;

  private:
    ShowcaseDialogsPage() = default;
    bool initWithAds(AdsInterface* ads);
    void addChipCounter();
    void addOpenButton();
    zo::dialog::Dialog* buildDialog(const std::string& title, float fitRatio,
                                    const stage::Vec2& offset);
    void buildShop();
    void buildNotice();
    void onVideoFinished(bool completed);
    void refreshMoney();
    void setStatus(const std::string& text);

    std::unique_ptr<AdsInterface> ownedAds_;
    AdsInterface* ads_ = nullptr;
    stage::RefPtr<zo::dialog::Dialog> shop_;
    stage::RefPtr<zo::dialog::Dialog> notice_;
    stage::Label* chipCounter_ = nullptr;
    stage::Label* shopMoney_ = nullptr;
    stage::Label* shopStatus_ = nullptr;
    std::string statusText_;
    bool openedOnce_ = false;
    bool videoPlaying_ = false;
    /// Video results can arrive after the page has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace drel
