#pragma once

#include "platform/stage/Node.hpp"

namespace stage {

/// The root of a node tree shown by the director; it covers the visible window.
class Scene : public Node {
  public:
    STAGE_CREATE_FUNC(Scene)
    bool init() override;

  protected:
    Scene() = default;
};

} // namespace stage
