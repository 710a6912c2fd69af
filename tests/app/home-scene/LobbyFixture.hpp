#pragma once

#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/home-scene/ExitDialog.hpp"
#include "Classes/interfaces/home-scene/HomeScene.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/DailyRewardDialog.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "tests/app/AppFixture.hpp"
#include "tests/app/services/FakeAds.hpp"

#include <memory>
#include <vector>

namespace drel::testing {

/// The lobby as the app runs it, headless (AppFixture): fake ad networks whose videos end when the
/// test says so, the guided game already offered and a counted way to the table.
class LobbyFixture : public AppFixture {
  protected:
    void SetUp() override {
        auto admob = std::make_unique<FakeAds>();
        ads = admob.get();
        start(std::move(admob));
        // A first start offers the guided game; the lobby's other tests begin past that offer.
        zo::set<keys::GuidedGameOffered>(true);
        navigation->table = [this](bool continueGame) { tables.push_back(continueGame); };
        DailyRewardManager::getInstance().setDialogOpener(DailyRewardDialog::openTopLevel);
        navigation->exit = [this] { ++exits; };
    }

    void TearDown() override {
        home = nullptr;
        AppFixture::TearDown();
    }

    /// The home scene over the running test scene, entered and past its prompts' first steps.
    HomeScene* openHome() {
        HomeScene::registerLoaders(context);
        stage::LayoutReader reader;
        home = dynamic_cast<HomeScene*>(reader.readNodeGraphFromFile(HomeScene::kLayout));
        EXPECT_NE(home.get(), nullptr);
        scene->addChild(home.get());
        frames(1);
        return home.get();
    }

    /// A player who has collected today's reward, so the lobby opens without prompts.
    void rewardCollectedToday() {
        zo::set<keys::DailyRewardNeverCollected>(false);
        zo::set<keys::DailyRewardDay>(1);
        zo::set<keys::DailyRewardTime>(now - 60);
    }

    void setMoney(long long money) { zo::set<keys::Money>(money, 0u); }
    long long money() const { return zo::get<keys::Money>(0u); }

    // Looks in the tree of the fixture's own scene. After a change of scene a test has to ask the
    // DialogManager for the current tree.
    zo::dialog::Dialog* topDialog() {
        return zo::dialog::DialogManager::getInstance().getTree(scene.get())->getTopDialog();
    }
    unsigned dialogLevel() {
        return zo::dialog::DialogManager::getInstance().getTree(scene.get())->getLevel();
    }
    // Null both when no dialog is open and when the top one is of another type.
    template <class T> T* top() { return dynamic_cast<T*>(topDialog()); }
    /// Long enough for any showing or hiding transition to end.
    void settle() { frames(120); }

    std::vector<bool> tables;
    FakeAds* ads = nullptr;
    stage::RefPtr<HomeScene> home;
    int exits = 0;
};

} // namespace drel::testing
