#pragma once

#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"

namespace drel {

/// The spinner of the waiting dialog (layout "common/WaitingSprite"): `waitingRun_` turns once
/// every 0.6 s while it is shown.
class WaitingSprite : public stage::Node, public stage::MemberVariableAssigner {
  public:
    static constexpr const char* kClassName = "WaitingSprite";
    static constexpr const char* kLayout = "common/WaitingSprite";
    static constexpr float kTurnSeconds = 0.6f;

    STAGE_CREATE_FUNC(WaitingSprite)
    /// Read from its layout; an empty spinner when the layout is missing.
    static WaitingSprite* openNode();
    void onEnter() override;
    bool onAssignMember(const std::string& memberName, stage::Node* node) override;
    stage::Node* getWaitingRun() const { return waitingRun_; }

  private:
    stage::Node* waitingRun_ = nullptr;
};

/// Shown while an ad network prepares a rewarded video: a spinner over the dimmed lobby. The back
/// key or a tap takes it away, so a video that never answers leaves no one stuck.
class WaitingDialog : public zo::dialog::Dialog {
  public:
    STAGE_CREATE_FUNC(WaitingDialog)
    bool init() override;
    WaitingSprite* getSprite() const { return sprite_; }

  private:
    WaitingSprite* sprite_ = nullptr;
};

} // namespace drel
