#pragma once

#include "platform/stage/Node.hpp"

namespace drel {

/// The short launch screen: the felt and the logo for two seconds, then the lobby.
class LaunchScene : public stage::Node {
  public:
    static constexpr float kSeconds = 2.0f;
    static constexpr const char* kBackground = "background-0.jpg";

    STAGE_CREATE_FUNC(LaunchScene)
    /// A new scene holding the launch screen, run as the engine's first scene.
    static void openScene();
    bool init() override;
    void onEnter() override;

  private:
    bool leaving_ = false;
};

} // namespace drel
