#pragma once

namespace drel {

/// The lobby. (Placeholder until the lobby lands: opens the table.)
class HomeScene {
  public:
    static void openScene();
};

} // namespace drel
