#pragma once

#include "platform/stage/Node.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"

#include <string>

namespace drel {

/// The game's name with a band of light sweeping over its lettering, right to left, forever.
class LogoSprite : public stage::Node, public stage::MemberVariableAssigner {
  public:
    static constexpr const char* kClassName = "LogoSprite";
    static constexpr const char* kDefaultLayout = "common/LogoDREL";
    using Loader = stage::CustomNodeLoader<LogoSprite>;

    STAGE_CREATE_FUNC(LogoSprite)
    /// The logo read from a layout whose root is a LogoSprite; null when it cannot be read.
    static LogoSprite* openNode(const std::string& layout = kDefaultLayout);
    static void registerLoader();

    void onEnter() override;
    bool onAssignMember(const std::string& memberName, stage::Node* node) override;

    /// Adds the sweeping light over the sprite, clipped to the logo's lettering.
    void addLightShiningEffect(stage::Sprite* sprite);
    stage::Sprite* getBackground() const { return background_; }
    bool hasShine() const { return shine_ != nullptr; }

  private:
    static stage::Node* buildLetteringStencil(const stage::Size& size);

    stage::Sprite* background_ = nullptr;
    stage::Node* shine_ = nullptr;
};

} // namespace drel
