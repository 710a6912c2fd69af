/*
 * Drives the game frame by frame: each loop advances time, swaps in a scene handed over by a
 * finished transition, builds a render frame from the running scene and submits it only when it
 * differs from the last one shown or a redraw was asked for. The window and design sizes yield one
 * set of scales and offsets, shared by the projection and by the conversion of touches. A
 * transition's handover is parked in pendingScene_ and applied between steps, after the scheduler
 * has run or before another replacement.
 */
#include "platform/stage/Director.hpp"

#include "platform/stage/ActionManager.hpp"
#include "platform/stage/Event.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/NullRenderer.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/Scheduler.hpp"
#include "platform/stage/TextureCache.hpp"
#include "platform/stage/TransitionFade.hpp"
#include "platform/stage/WindowLayout.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace stage {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the services.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<NullRenderer>()) {
    // Actions have no loop of their own: the scheduler steps them through this entry, which
    // reset() has to register again after clearing all schedules.
    scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); },
                               actionManager_.get(), Scheduler::PRIORITY_SYSTEM, false);
    updateWinSize();
}

// Scenes -----------------------------------------------------------------------------------------

void Director::setRunningScene(Scene* scene, bool enter) {
    // Keeps the old scene alive for its exit calls once runningScene_ lets go of it.
    RefPtr<Scene> previous = runningScene_;
    runningScene_ = scene;
    // The running scene and the dispatcher's root change before the callbacks below, so code run
    // from an exit or enter call already sees the new scene.
    eventDispatcher_->setSceneRoot(scene);
    if (previous && previous != runningScene_ && previous->isRunning()) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    if (enter && scene) {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        STAGE_LOG_ERROR();
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    setRunningScene(scene, true);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        STAGE_LOG_ERROR();
        return;
    }
    if (!runningScene_) {
        setRunningScene(scene, true);
        return;
    }
    if (scene == runningScene_.get()) {
        STAGE_LOG_ERROR();
        return;
    }
    // Holds the new scene while the old transition is finished and callbacks run.
    RefPtr<Scene> keep(scene);
    // A replacement during a transition completes that transition first.
    if (auto* running = dynamic_cast<TransitionFade*>(runningScene_.get()))
        running->finish();
    // A scene left pending would otherwise take the place of the new one at the next loop.
    applyPendingScene();
    auto* transition = dynamic_cast<TransitionFade*>(scene);
    if (!transition) {
        setRunningScene(scene, true);
        return;
    }
    // The outgoing scene keeps running under the transition until the transition hands over.
    transition->setOutScene(runningScene_.get());
    // Assigned directly, because setRunningScene would exit and clean up the outgoing scene that
    // the transition still shows.
    runningScene_ = transition;
    eventDispatcher_->setSceneRoot(transition);
    transition->onEnter();
    transition->onEnterTransitionDidFinish();
}

void Director::finishTransition(Scene* incoming) {
    // Only parks the scene, so the transition is not torn down while its own call is still on the
    // stack.
    pendingScene_ = incoming;
}

void Director::applyPendingScene() {
    if (!pendingScene_)
        return;
    RefPtr<Scene> incoming = std::move(pendingScene_);
    // Keeps the transition alive through its exit calls after the next line replaces it.
    RefPtr<Scene> transition = runningScene_;
    runningScene_ = incoming;
    eventDispatcher_->setSceneRoot(incoming);
    // The transition leaves without touching the scenes it hands over.
    if (transition && transition->isRunning()) {
        transition->onExit();
        transition->cleanup();
    }
    // Unlike setRunningScene, this does not call onEnter on the incoming scene, only the call that
    // says its transition is over.
    incoming->onEnterTransitionDidFinish();
}

// Frame loop -------------------------------------------------------------------------------------

bool Director::mainLoop(float dt) {
    if (ended_ || !animating_)
        return false;
    deltaTime_ = dt;
    // Pictures decoded in the background go up one a frame once the first frame is shown.
    TextureCache::getInstance().uploadDecodedPictures();
    scheduler_->update(dt);
    // Comes after the scheduler, where a transition may have finished, and before the build, so
    // that this frame already shows the incoming scene.
    applyPendingScene();
    buildFrame();
    // A frame that looks like the one on screen is not drawn again: a waiting game costs
    // next to nothing. Time still advanced above, so no timer depends on drawing.
    lastLoopDrew_ = redrawRequested_ || !shown_.looksLike(frame_);
    if (lastLoopDrew_)
        submitFrame();
    ++totalFrames_;
    // Drained last, so objects waiting in the pool last until the frame is built and submitted.
    ReleasePool::getInstance().drain();
    return lastLoopDrew_;
}

double Director::getTimeUntilNextFrame(double pollInterval) const {
    // While the loop is stopped no time would be right to wake at, so the wait has no end of its
    // own.
    if (ended_ || !animating_)
        return std::numeric_limits<double>::infinity();
    if (lastLoopDrew_ || redrawRequested_ || pendingScene_ || actionManager_->hasRunningActions() ||
        TextureCache::getInstance().getLoadingCount() != 0 || scheduler_->hasPostedFunctions())
        return 0;
    const double timer = scheduler_->getTimeToNextCallback();
    // A timer due in 0.25 s gives 0.25, while zero or less gives pollInterval rather than a busy
    // loop.
    return timer <= 0 ? pollInterval : timer;
}

void Director::buildFrame() {
    frame_.clear();
    // The design area is centred in the frame; the projection covers the whole frame so that
    // drawing and touch conversion agree for every policy.
    const Vec2 offset = viewportOffset();
    // With SHOW_ALL, a 1200 x 640 frame and a 480 x 320 design, the scale is 2 and the offset 120
    // pixels, so x runs from -60 to 540 and the design's 0 to 480 sits in the middle.
    frame_.projection =
        Mat4::orthographic(-offset.x / scaleX_, (frameSize_.width - offset.x) / scaleX_,
                           -offset.y / scaleY_, (frameSize_.height - offset.y) / scaleY_);
    frame_.viewportWidth = static_cast<int>(frameSize_.width);
    frame_.viewportHeight = static_cast<int>(frameSize_.height);
    // Pictures still being decoded that this frame draws are decoded together before it is shown.
    TextureCache& textures = TextureCache::getInstance();
    // Must come before the visit, which draws the textures that resolveWanted deals with
    // afterwards.
    textures.beginNotingWanted();
    if (runningScene_)
        runningScene_->visit(frame_, AffineTransform::IDENTITY);
    textures.resolveWanted(frame_);
}

void Director::submitFrame() {
    renderer_->submit(frame_);
    // Remembered for the comparison in the next mainLoop; without it an unchanged scene would be
    // submitted again.
    shown_.remember(frame_);
    redrawRequested_ = false;
    ++drawnFrames_;
}

// Submits even when nothing changed. It raises the count of drawn frames but not the total, and
// leaves a pending scene parked.
void Director::drawScene() {
    buildFrame();
    submitFrame();
}

void Director::end() {
    if (ended_)
        return;
    // Set first, so an exit callback that calls end() again returns at once. From here mainLoop
    // does nothing until reset().
    ended_ = true;
    setRunningScene(nullptr, false);
}

void Director::reset() {
    pendingScene_ = nullptr;
    // The scene leaves while its actions, schedules and listeners still exist, so its exit
    // callbacks run before these are cleared.
    setRunningScene(nullptr, false);
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->removeAllFunctionsToBePerformedInMainThread();
    scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); },
                               actionManager_.get(), Scheduler::PRIORITY_SYSTEM, false);
    scheduler_->setTimeScale(1);
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    activeTouch_ = nullptr;
    animating_ = true;
    ended_ = false;
    animationInterval_ = 1.f / 60.f;
    shown_.forget();
    redrawRequested_ = true;
    lastLoopDrew_ = true;
    hasView_ = false;
    viewTitle_.clear();
    frameSize_ = {960, 640};
    designSize_ = {480, 320};
    policy_ = ResolutionPolicy::FIXED_HEIGHT;
    contentScaleFactor_ = 1;
    narrowestAspect_ = 0;
    // Brings the scales back to 2 and the window size to 480 x 320 from the defaults above. No
    // scene is running now, so none is laid out.
    updateWinSize();
    ReleasePool::getInstance().drain();
}

// Sizes ------------------------------------------------------------------------------------------

void Director::setView(const std::string& title) {
    hasView_ = true;
    viewTitle_ = title;
}

void Director::setFrameSize(const Size& pixels) {
    // updateWinSize divides by scales taken from the frame size, so a zero or negative size is
    // refused and the old one stays.
    if (pixels.width <= 0 || pixels.height <= 0) {
        STAGE_LOG_ERROR();
        return;
    }
    frameSize_ = pixels;
    updateWinSize();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // The design size is a divisor in updateWinSize, so it must stay above zero.
    if (width <= 0 || height <= 0) {
        STAGE_LOG_ERROR();
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
    updateWinSize();
}

void Director::setNarrowestAspectRatio(float ratio) {
    narrowestAspect_ = ratio > 0 ? ratio : 0;
    updateWinSize();
}

// Derives scales, design-unit window size and visible area from the frame size, design size and
// policy. Whatever changes one of these inputs has to call it, or drawing and touches would use
// old values.
void Director::updateWinSize() {
    const Size previous = winSize_;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    winSize_ = designSize_;
    switch (policy_) {
    case ResolutionPolicy::NO_BORDER:
        // The larger scale fills the window and crops the other axis: 1200 x 640 over 480 x 320
        // gives scales 2.5 and 2, so 2.5 is used and 256 of the 320 units of height stay visible.
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::SHOW_ALL:
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        // Too narrow a window fixes the width instead. With a ratio of 1, a design height of 320
        // and a 600 x 800 frame, the width becomes 320, the scale 1.875 and the height 427,
        // rounded up from 426.67.
        if (narrowestAspect_ > 0 && frameSize_.width < frameSize_.height * narrowestAspect_) {
            winSize_.width = std::ceil(designSize_.height * narrowestAspect_);
            scaleX_ = scaleY_ = frameSize_.width / winSize_.width;
            winSize_.height = std::ceil(frameSize_.height / scaleY_);
            break;
        }
        scaleX_ = scaleY_;
        // Rounded up so that a partial unit at the edge is still covered: 1001 pixels at scale 2
        // give 501 units.
        winSize_.width = std::ceil(frameSize_.width / scaleX_);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY_ = scaleX_;
        winSize_.height = std::ceil(frameSize_.height / scaleY_);
        break;
    // Keeps both scales as they are, so the picture stretches when the proportions differ.
    case ResolutionPolicy::EXACT_FIT:
        break;
    }
    // Only a cropping policy hides part of the design area.
    visibleSize_ = winSize_;
    if (policy_ == ResolutionPolicy::NO_BORDER)
        visibleSize_ = {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    // In the cropping example above, the visible area starts at (0, 32), as 64 hidden units are
    // split between top and bottom.
    visibleOrigin_ = {(winSize_.width - visibleSize_.width) / 2,
                      (winSize_.height - visibleSize_.height) / 2};
    if (runningScene_)
        runningScene_->setContentSize(winSize_);
    // A resize that keeps the proportions, such as 960 x 640 to 1920 x 1280 at fixed height,
    // changes only the scales and needs no new layout.
    if (winSize_.width != previous.width || winSize_.height != previous.height) {
        relayoutForWindow(runningScene_.get(), winSize_);
        // The scenes of a fade in progress and a scene about to run are laid out too.
        std::vector<Scene*> others = {pendingScene_.get()};
        if (auto* fade = dynamic_cast<TransitionFade*>(runningScene_.get())) {
            others.push_back(fade->getInScene());
            others.push_back(fade->getOutScene());
        }
        for (Scene* scene : others) {
            // Skips empty entries and the running scene, which was laid out above.
            if (scene != nullptr && scene != runningScene_.get()) {
                scene->setContentSize(winSize_);
                relayoutForWindow(scene, winSize_);
            }
        }
    }
}

void Director::setContentScaleFactor(float factor) {
    if (factor <= 0) {
        STAGE_LOG_ERROR();
        return;
    }
    // Sizes and scales need no update, since updateWinSize does not use this factor.
    contentScaleFactor_ = factor;
}

// Positive where bars are left beside the design area, negative where it is cropped: a 640-pixel
// frame over 320 units at scale 2.5 gives -80.
Vec2 Director::viewportOffset() const {
    return {(frameSize_.width - winSize_.width * scaleX_) / 2,
            (frameSize_.height - winSize_.height * scaleY_) / 2};
}

// Takes off the offset, undoes the scale and flips y. In the SHOW_ALL example with 120-pixel bars,
// window point (120, 640) becomes (0, 0).
Vec2 Director::convertToGL(const Vec2& windowPoint) const {
    const Vec2 offset = viewportOffset();
    return {(windowPoint.x - offset.x) / scaleX_,
            (frameSize_.height - windowPoint.y - offset.y) / scaleY_};
}

// The inverse of convertToGL, with the same offset and scales, so the two must change together.
Vec2 Director::convertToUI(const Vec2& designPoint) const {
    const Vec2 offset = viewportOffset();
    return {designPoint.x * scaleX_ + offset.x,
            frameSize_.height - (designPoint.y * scaleY_ + offset.y)};
}

// Input ------------------------------------------------------------------------------------------

void Director::handleTouch(TouchPhase phase, const Vec2& windowPoint) {
    const Vec2 location = convertToGL(windowPoint);
    if (phase == TouchPhase::Began) {
        // One touch at a time: a new press while one is held cancels the old one.
        if (activeTouch_)
            handleTouch(TouchPhase::Cancelled, activeTouch_->getLocationInView());
        activeTouch_ = Touch::create(nextTouchID_++);
        activeTouch_->start(location, windowPoint);
    } else {
        // A move or end with no press held is dropped, for instance when the touch was already
        // cancelled.
        if (!activeTouch_)
            return;
        // A cancellation carries no position of its own: the touch stays where it was.
        if (phase != TouchPhase::Cancelled)
            activeTouch_->moveTo(location, windowPoint);
    }
    // Keeps the touch alive for the dispatch below. The member is cleared before listeners run, so
    // one that calls back in here with a new press does not cancel this touch a second time.
    RefPtr<Touch> touch = activeTouch_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        activeTouch_ = nullptr;
    EventTouch event(phase, touch.get());
    eventDispatcher_->dispatchEvent(&event);
}

void Director::handleKey(int keyCode, bool pressed) {
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCode), pressed);
    eventDispatcher_->dispatchEvent(&event);
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    // Goes up on every call, also when null brings in the headless renderer, so textures made
    // earlier can be told apart.
    ++rendererGeneration_;
    // The new renderer has shown nothing yet.
    shown_.forget();
    redrawRequested_ = true;
}

} // namespace stage
