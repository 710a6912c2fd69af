/*
 * Keeps a seat's picture, name, money and turn ring up to date. The layout loader hands over the
 * child nodes by name through onAssignMember, and onNodeLoaded then checks them and switches the
 * ring off. The setters test their node first, so a layout that lacks one part loses that display
 * and nothing else.
 */
#include "Classes/interfaces/game-scene/nodes/AvatarSprite.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/PlayerProfile.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"

namespace drel {

bool AvatarSprite::onAssignMember(const std::string& name, stage::Node* node) {
    // The chain stops at the first binding that takes the name, and the result is false when none
    // does.
    return bindMember(name, "avatarSprite", node, avatarSprite_) ||
           bindMember(name, "borderSprite", node, borderSprite_) ||
           bindMember(name, "moneyLabel", node, moneyLabel_) ||
           bindMember(name, "nameLabel", node, nameLabel_) ||
           bindMember(name, "emotionNode", node, emotionNode_);
}

void AvatarSprite::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    requireMember(avatarSprite_, "avatarSprite");
    requireMember(borderSprite_, "borderSprite");
    requireMember(moneyLabel_, "moneyLabel");
    // The name label is bound but not required here, since setPlayerName simply does nothing
    // without it.
    requireMember(emotionNode_, "emotionNode");
    hideBorder();
}

void AvatarSprite::setProfile(const PlayerProfile& profile) {
    setAvatarSprite(profile.getSpriteFrameName());
    setPlayerName(profile.getName());
}

void AvatarSprite::setAvatarSprite(const std::string& frameName) {
    if (avatarSprite_ != nullptr) {
        avatarSprite_->setSpriteFrame(frameName);
    }
}

void AvatarSprite::setMoney(long long amount) {
    if (moneyLabel_ != nullptr) {
        moneyLabel_->setString(formatMoney(amount, false));
    }
}

void AvatarSprite::showBorder() {
    if (borderSprite_ != nullptr) {
        borderSprite_->setVisible(true);
    }
}

void AvatarSprite::hideBorder() {
    if (borderSprite_ != nullptr) {
        borderSprite_->setVisible(false);
    }
}

bool AvatarSprite::isBorderShown() const {
    // A missing ring counts as hidden.
    return borderSprite_ != nullptr && borderSprite_->isVisible();
}

void AvatarSprite::setPlayerName(const std::string& name) {
    if (nameLabel_ != nullptr) {
        nameLabel_->setString(name);
    }
}

} // namespace drel
