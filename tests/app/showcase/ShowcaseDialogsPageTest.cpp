/*
 * Follows the showcase page from its two stacked dialogs to the chips credited for a rewarded
 * video. The first fixture puts the page on its own scene with a fake ads service, whose video
 * ends when a test calls finish. The second lets the page build its scene and ads service itself
 * and reports results through a fake ads plugin. Money is stored in a temporary folder and
 * compared with the amount read before the video, so the starting sum does not matter. Transitions
 * need frames, so the tests run some before they look at the dialogs.
 */
#include "Classes/showcase/ShowcaseDialogsPage.hpp"
#include "Classes/AppBootstrap.hpp"
#include "Classes/Config.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/plugin/VantorixPluginManager.hpp"
#include "Classes/services/AdsInterface.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scheduler.hpp"
#include "tests/app/plugin/FakeAdsPlugin.hpp"
#include "tests/app/services/FakeAds.hpp"
#include "tests/app/zo/ZoFixture.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

class ShowcaseDialogsPageTest : public zo::testing::ZoFixture {
  protected:
    void SetUp() override {
        ZoFixture::SetUp();
        // Headless runs have no pictures or fonts: the page draws stand-ins and says so.
        stage::Log::setSink([](stage::LogLevel, const std::string&) {});
        // The data layer is opened before the page is created, and on the temporary folder, so
        // that the chips credited here go to a save file of this test.
        AppBootstrap::openDataLayer(folder.path(), false);
        page = ShowcaseDialogsPage::create(&ads);
        scene->addChild(page);
        frames(1);
        // Both dialogs are shown once their transitions end.
        frames(60);
    }
    // The page is released while the scene still exists, and the log sink is restored last, which
    // keeps messages from the tear-down quiet as well.
    void TearDown() override {
        page = nullptr;
        ZoFixture::TearDown();
        Preferences::getInstance().reload();
        stage::Log::setSink({});
    }

    // Looks at the fixture's own scene. Tests that run the page in another scene have to ask the
    // manager for the top level instead.
    zo::dialog::DialogTree* tree() {
        return zo::dialog::DialogManager::getInstance().getTree(scene.get());
    }

    // Members are destroyed in reverse order, so the folder and the ads service outlive the page,
    // which was given a plain pointer to the service.
    stage::testing::TempFolder folder;
    testing::FakeAds ads;
    stage::RefPtr<ShowcaseDialogsPage> page;
};

TEST_F(ShowcaseDialogsPageTest, OpensTwoStackedDialogsThatTheBackKeyClosesFromTheTop) {
    // Levels count from 1 at the bottom: the shop is 1 and the notice above it is 2.
    ASSERT_EQ(tree()->getLevel(), 2u);
    EXPECT_EQ(tree()->getDialog(1), page->getShopDialog());
    EXPECT_EQ(tree()->getDialog(2), page->getNoticeDialog());
    EXPECT_TRUE(page->getNoticeDialog()->isActive());
    pressBack();
    // The dialog leaves the tree when its closing transition is over, hence the frames before the
    // level is read.
    frames(30);
    EXPECT_EQ(tree()->getLevel(), 1u);
    EXPECT_EQ(tree()->getTopDialog(), page->getShopDialog());
    pressBack();
    frames(30);
    EXPECT_EQ(tree()->getLevel(), 0u);
    // With no dialog left the back key leaves the page for the table.
    pressBack();
    frames(1);
    EXPECT_NE(director->getRunningScene(), scene.get());
}

TEST_F(ShowcaseDialogsPageTest, CompletedVideoCreditsFiftyThousandChips) {
    const long long before = ShowcaseDialogsPage::storedMoney();
    page->watchVideo();
    frames(30);
    EXPECT_EQ(tree()->getLevel(), 0u); // the dialogs make way for the video
    // Fatal, because finish would otherwise call a callback that was never set.
    ASSERT_EQ(ads.videosShown, 1);
    ads.finish(true);
    EXPECT_EQ(ShowcaseDialogsPage::storedMoney(), before + ShowcaseDialogsPage::kVideoReward);
    // Stored, not just shown: a new run reads the same amount from the save file.
    Preferences::getInstance().reload();
    EXPECT_EQ((zo::get<keys::Money>(0u)), before + ShowcaseDialogsPage::kVideoReward);
}

TEST_F(ShowcaseDialogsPageTest, BackKeyStaysOnThePageWhileTheVideoPlays) {
    page->watchVideo();
    frames(30);
    // No dialog is left to take the key at this point, so without the running video this press
    // would leave the page. The same press does so once the video has ended.
    pressBack();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), scene.get());
    ads.finish(true);
    pressBack();
    frames(1);
    EXPECT_NE(director->getRunningScene(), scene.get());
}

TEST_F(ShowcaseDialogsPageTest, VideoClosedEarlyCreditsNothingAndReopensTheShop) {
    const long long before = ShowcaseDialogsPage::storedMoney();
    page->watchVideo();
    frames(30);
    ads.finish(false);
    EXPECT_EQ(ShowcaseDialogsPage::storedMoney(), before);
    frames(30);
    EXPECT_EQ(tree()->getTopDialog(), page->getShopDialog());
    // The shop comes back alone; the notice that was stacked on it does not.
    EXPECT_EQ(tree()->getLevel(), 1u);
}

TEST_F(ShowcaseDialogsPageTest, ResultAfterThePageHasGoneStillCredits) {
    const long long before = ShowcaseDialogsPage::storedMoney();
    page->watchVideo();
    // Both the parent's reference and the test's own are dropped, so the result arrives when the
    // page is no longer on the scene. The credit must therefore not depend on the page still being
    // there.
    page->removeFromParent();
    page = nullptr;
    frames(2);
    ads.finish(true);
    EXPECT_EQ(ShowcaseDialogsPage::storedMoney(), before + ShowcaseDialogsPage::kVideoReward);
}

// The page as the showcase opens it: its own ads service over the ads plugin.
class ShowcaseDialogsSceneTest : public ShowcaseDialogsPageTest {
  protected:
    void SetUp() override {
        // The fake plugin has to be installed before createScene, since the page made there sets
        // up its own ads service over it.
        testing::FakeAdsPlugin::install();
        ShowcaseDialogsPageTest::SetUp();
        director->replaceScene(ShowcaseDialogsPage::createScene());
        // As many frames as the base set-up runs, 1 and then 60, so that both dialogs of the new
        // page are open.
        frames(61);
        // createScene hands back a scene and not the page, so the page is found by its type among
        // the children. The pointer does not own it.
        for (stage::Node* child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<ShowcaseDialogsPage*>(child)) {
                shown = found;
            }
        }
    }
    // Undoes the set-up from the inside out: dialogs and scene go first, then functions still
    // queued for the main thread, which could refer to them. The plugin manager is ended before
    // the fake plugin is uninstalled.
    void TearDown() override {
        shown = nullptr;
        zo::dialog::DialogManager::getInstance().removeAllTrees();
        director->reset();
        director->getScheduler()->removeAllFunctionsToBePerformedInMainThread();
        ShowcaseDialogsPageTest::TearDown();
        vantorix::plugin::VantorixPluginManager::end();
        testing::FakeAdsPlugin::uninstall();
    }

    // Dereferences the latest instance, so it may be called only after the page's ads service has
    // created the plugin.
    testing::FakeAdsPlugin& plugin() { return *testing::FakeAdsPlugin::latest(); }

    ShowcaseDialogsPage* shown = nullptr;
};

TEST_F(ShowcaseDialogsSceneTest, RewardEarnedThroughThePluginCreditsTheChips) {
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(zo::dialog::DialogManager::getInstance().getTopDialogLevel(), 2u);
    const long long before = ShowcaseDialogsPage::storedMoney();
    // Set before the video is asked for, so that the service finds one ready and goes on to
    // showRewardedAd.
    plugin().rewardedReady = true;
    shown->watchVideo();
    // Kept in a local so that both iterators of the search belong to the same container.
    const auto methods = plugin().methods();
    ASSERT_NE(std::find(methods.begin(), methods.end(), "showRewardedAd"), methods.end());
    // One video produces two reports, the reward and then the closing. Together they must credit
    // the reward once, which the exact sum below shows.
    plugin().reportResult(plugin_kit::kAdsRewardEarned, "reward earned");
    plugin().reportResult(plugin_kit::kAdsRewardedVideoClosed, "closed");
    frames(30);
    EXPECT_EQ(ShowcaseDialogsPage::storedMoney(), before + ShowcaseDialogsPage::kVideoReward);
    // Earned, so the shop stays closed until asked for again.
    EXPECT_EQ(zo::dialog::DialogManager::getInstance().getTopDialogLevel(), 0u);
}

} // namespace
} // namespace drel
