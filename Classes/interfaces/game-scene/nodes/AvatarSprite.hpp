#pragma once

#include "platform/stage/Node.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/ui/Text.hpp"

#include <string>

namespace drel {

class PlayerProfile;

/// A seat's picture with its money, name and the ring that marks whose turn it is. Built from
/// the seat layout; main thread only.
class AvatarSprite : public stage::Node,
                     public stage::NodeLoaderListener,
                     public stage::MemberVariableAssigner {
  public:
    STAGE_CREATE_FUNC(AvatarSprite)

    void setProfile(const PlayerProfile& profile);
    void setAvatarSprite(const std::string& frameName);
    /// The unsigned money text of the amount.
    void setMoney(long long amount);
    void showBorder();
    void hideBorder();
    bool isBorderShown() const;
    void setPlayerName(const std::string& name);

    stage::Sprite* getAvatarPicture() const { return avatarSprite_; }
    stage::ui::Text* getMoneyLabel() const { return moneyLabel_; }
    stage::ui::Text* getNameLabel() const { return nameLabel_; }
    stage::Node* getEmotionNode() const { return emotionNode_; }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;

  protected:
    AvatarSprite() = default;

  private:
    stage::Sprite* avatarSprite_ = nullptr;
    stage::Node* borderSprite_ = nullptr;
    stage::ui::Text* moneyLabel_ = nullptr;
    stage::ui::Text* nameLabel_ = nullptr;
    stage::Node* emotionNode_ = nullptr;
};

} // namespace drel
