/*
 * Declares a node that a layout can build through its Loader and that keeps plain pointers to
 * three rings, all null to begin with.
 */
#pragma once

#include "platform/stage/Node.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"

#include <array>

namespace drel {

/// Three rings turning backwards one after another, each with its own ease and a pause.
class Circle : public stage::Node, public stage::MemberVariableAssigner {
  public:
    static constexpr const char* kClassName = "Circle";
    static constexpr float kTurnSeconds = 2.0f;
    static constexpr float kPauseSeconds = 1.0f;
    static constexpr float kStagger = 1.0f;
    using Loader = stage::CustomNodeLoader<Circle>;

    STAGE_CREATE_FUNC(Circle)
    void onEnter() override;
    bool onAssignMember(const std::string& memberName, stage::Node* node) override;

    // The index runs from 0 to 2; at() throws std::out_of_range for others, negative ones
    // included, since the cast makes them huge.
    stage::Node* getCircle(int index) const { return circles_.at(static_cast<std::size_t>(index)); }

  private:
    void startTurning();

    std::array<stage::Node*, 3> circles_{};
    bool started_ = false;
};

} // namespace drel
