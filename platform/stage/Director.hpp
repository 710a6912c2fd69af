#pragma once

#include "platform/stage/Mat4.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Renderer.hpp"
#include "platform/stage/ResolutionPolicy.hpp"
#include "platform/stage/ShownFrame.hpp"
#include "platform/stage/Touch.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace stage {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

/// The frame loop's owner: the running scene, the scheduler, the action manager, the event
/// dispatcher, the renderer and the mapping between window pixels and design units. Main thread.
class Director {
  public:
    static Director* getInstance();

    // Scenes.
    void runWithScene(Scene* scene);
    /// Replaces the running scene; a transition scene (e.g. TransitionFade) plays first and hands
    /// over to its incoming scene when done.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isSendCleanupToScene() const { return true; }

    /// Frame loop. mainLoop advances the scheduler (actions first), builds the frame, submits it
    /// when it differs from the last one submitted (or a redraw was asked for) and drains the
    /// release pool; it does nothing while the animation is stopped or after end(). Returns
    /// whether a frame was submitted.
    bool mainLoop(float dt);
    /// The next mainLoop submits its frame even when it looks like the last: the window lost
    /// its pixels (uncovered, shown again) or a texture went away whose handle may come back.
    void setNeedsRedraw() { redrawRequested_ = true; }
    bool isRedrawRequested() const { return redrawRequested_; }
    /// How long the loop may wait for input before its next mainLoop: 0 while something moves
    /// (an action runs, the last loop submitted a frame, a scene, a redraw or work posted from
    /// another thread waits, pictures are being uploaded); `pollInterval` while per-frame updates
    /// are scheduled, since they may
    /// change the scene at any frame; else the time to the next timer (infinity when none).
    double getTimeUntilNextFrame(double pollInterval) const;
    /// Frames mainLoop submitted (getTotalFrames counts every loop).
    std::uint64_t getDrawnFrames() const { return drawnFrames_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    /// Coming back, the window's last picture may be gone: the next loop draws.
    void startAnimation() {
        animating_ = true;
        redrawRequested_ = true;
    }
    bool isAnimating() const { return animating_; }
    /// Asks the shell to quit after the current frame; the scene is left and cleaned up.
    void end();
    bool isEnded() const { return ended_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    /// The drawing surface. The desktop shell installs one for its window before the app launches;
    /// headless runs get a virtual one when the app asks for it.
    bool hasView() const { return hasView_; }
    void setView(const std::string& title);
    const std::string& getViewTitle() const { return viewTitle_; }

    /// Window and design sizes. The frame size is the window's drawable size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    /// With the fixed-height policy, a window narrower than this width : height keeps this width
    /// and grows the design height instead, so nothing laid out across the width is cut off.
    /// 0 (the default) lets the width shrink with the window.
    void setNarrowestAspectRatio(float ratio);
    float getNarrowestAspectRatio() const { return narrowestAspect_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    /// The design-unit size of the visible window (480 x 320 for a 3:2 window at fixed height).
    const Size& getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const { return winSize_ * contentScaleFactor_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    /// Window pixels per design unit on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Texture pixels per design unit (4 for the largest resource package).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    /// Window point (origin top left, pixels) to design coordinates (origin bottom left).
    Vec2 convertToGL(const Vec2& windowPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    /// Input entry points for the shell. Points are in frame pixels (the same units as the frame
    /// size), origin top left; key codes are EventKeyboard::KeyCode values.
    void handleTouch(TouchPhase phase, const Vec2& windowPoint);
    void handleKey(int keyCode, bool pressed);

    // Services.
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    /// Takes ownership; a null renderer installs the headless one.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return renderer_.get(); }
    /// Changes whenever the renderer is replaced; textures of an older renderer are not its to
    /// free.
    unsigned getRendererGeneration() const { return rendererGeneration_; }
    const RenderFrame& getLastFrame() const { return frame_; }
    void setClearColor(const Color4F& color) { frame_.clearColor = color; }
    /// Draws the running scene and submits the frame without advancing time.
    void drawScene();

    /// Leaves the running scene and clears every schedule, action and listener; restores the
    /// defaults (for tests and for a clean exit). The renderer is kept.
    void reset();

    /// Used by transitions.
    void finishTransition(Scene* incoming);

  private:
    Director();
    void updateWinSize();
    /// Frame pixels between the frame's corner and the design area's (centred) corner.
    Vec2 viewportOffset() const;
    void applyPendingScene();
    void setRunningScene(Scene* scene, bool enter);
    /// Visits the running scene into frame_, with every texture it draws uploaded.
    void buildFrame();
    void submitFrame();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    unsigned rendererGeneration_ = 1;
    RenderFrame frame_;
    ShownFrame shown_;
    bool redrawRequested_ = true;
    bool lastLoopDrew_ = true;
    std::uint64_t drawnFrames_ = 0;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> pendingScene_;
    RefPtr<Touch> activeTouch_;
    int nextTouchID_ = 0;

    float animationInterval_ = 1.f / 60.f;
    float deltaTime_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    bool hasView_ = false;
    std::string viewTitle_;
    std::uint64_t totalFrames_ = 0;

    Size frameSize_{960, 640};
    Size designSize_{480, 320};
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_HEIGHT;
    Size winSize_{480, 320};
    Size visibleSize_{480, 320};
    Vec2 visibleOrigin_;
    float scaleX_ = 2;
    float scaleY_ = 2;
    float contentScaleFactor_ = 1;
    float narrowestAspect_ = 0;
};

} // namespace stage
