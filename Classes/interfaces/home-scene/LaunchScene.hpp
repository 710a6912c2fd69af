#pragma once

namespace drel {

/// The short launch screen shown before the home scene. (Placeholder until the lobby lands.)
class LaunchScene {
  public:
    /// A new scene holding the launch screen, run as the first scene.
    static void openScene();
};

} // namespace drel
