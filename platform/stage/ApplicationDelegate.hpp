#pragma once

namespace stage {

/// The drawing-context attributes an app asks for (bits per channel, depth and stencil bits).
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

/// What the app implements to hear about its life: launch once a window exists, and moving to
/// and from the background.
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;

    virtual GLContextAttrs initGLContextAttrs() { return {}; }
    /// Returns false when the app cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace stage
