/*
 * Prepares resources and opens the first scene at launch, then stops and restarts the frame loop
 * and the music together as the application leaves and regains the foreground.
 */
#include "Classes/showcase/ShowcaseApp.hpp"

#include "Classes/AppBootstrap.hpp"
#include "Classes/showcase/ShowcaseScene.hpp"
#include "platform/stage/AudioEngine.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Log.hpp"

namespace drel {

bool ShowcaseApp::applicationDidFinishLaunching() {
    stage::Director::getInstance()->setAnimationInterval(1.0f / 60.0f);
    AppBootstrap::configureResources();
    if (AppBootstrap::loadSpriteSheets(true) == 0) {
        STAGE_LOG_INFO("showcase: no sprite sheets found; drawing placeholders");
    }
    // Building the scene reads the window size and looks up sprite frames, so the resource steps
    // above must come first.
    stage::Director::getInstance()->runWithScene(ShowcaseScene::createScene(options_));
    return true;
}

void ShowcaseApp::applicationDidEnterBackground() {
    stage::Director::getInstance()->stopAnimation();
    stage::AudioEngine::getInstance().pauseBackgroundMusic();
}

void ShowcaseApp::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    stage::AudioEngine::getInstance().resumeBackgroundMusic();
}

} // namespace drel
