#pragma once

#include "Classes/common/AppContext.hpp"
#include "platform/stage/Node.hpp"

namespace drel {

/// The short launch screen: the felt and the logo for two seconds, then the lobby.
class LaunchScene : public stage::Node {
  public:
    static constexpr float kSeconds = 2.0f;
    static constexpr const char* kBackground = "background-0.jpg";

    static LaunchScene* create(AppContextPtr context);
    /// A new scene holding the launch screen, run as the engine's first scene; the lobby it
    /// leads to gets `context`.
    static void openScene(AppContextPtr context);
    bool init() override;
    void onEnter() override;

  private:
    explicit LaunchScene(AppContextPtr context) : context_(std::move(context)) {}

    AppContextPtr context_;
    bool leaving_ = false;
};

} // namespace drel
