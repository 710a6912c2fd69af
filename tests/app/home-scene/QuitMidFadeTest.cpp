#include "Classes/interfaces/home-scene/LaunchScene.hpp"
#include "platform/stage/Ref.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

// Closing the window tears the director down (Director::reset) whatever is on screen; these
// quit at every frame of the scene changes a player sees most.
class QuitMidFadeTest : public testing::LobbyFixture {
  protected:
    // The window closes: everything the director runs goes, as the desktop shell lets it go.
    void quit() {
        director->reset();
        stage::ReleasePool::getInstance().drain();
        EXPECT_EQ(director->getRunningScene(), nullptr);
    }
};

TEST_F(QuitMidFadeTest, QuittingAtAnyFrameOfTheLaunchScreenFadingIntoTheLobbyIsClean) {
    // 2 s of launch screen, then the 0.5 s fade; 10 ms frames, a quit at each of them.
    for (int frame = 195; frame <= 260; ++frame) {
        LaunchScene::openScene(context);
        frames(frame);
        quit();
    }
}

TEST_F(QuitMidFadeTest, QuittingAtAnyFrameOfADialogComingInOrGoingOutIsClean) {
    for (int frame = 0; frame <= 40; ++frame) {
        director->runWithScene(stage::Scene::create());
        scene = director->getRunningScene();
        openHome();
        home->onSettingButtonPressed();
        frames(frame);
        quit();
        home = nullptr;
        scene = nullptr;
    }
}

} // namespace
} // namespace drel
