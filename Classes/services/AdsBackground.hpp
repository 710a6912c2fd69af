#pragma once

#include "platform/stage/Sprite.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"
#include "platform/stage/ui/Widget.hpp"

namespace drel {

/// The placeholder drawn where an ad may appear: a background stretched over the whole area and a
/// text picture fitted into two thirds of it, both centred.
class AdsBackground : public stage::ui::Widget, public stage::MemberVariableAssigner {
  public:
    static constexpr const char* kClassName = "AdsBackground";
    using Loader = stage::CustomNodeLoader<AdsBackground, stage::ui::WidgetLoader>;

    STAGE_CREATE_FUNC(AdsBackground)

    void setContentSize(const stage::Size& size) override;
    bool onAssignMember(const std::string& memberName, stage::Node* node) override;

  private:
    void fitPictures();

    stage::Sprite* backgroundSprite_ = nullptr;
    stage::Sprite* textSprite_ = nullptr;
};

} // namespace drel
