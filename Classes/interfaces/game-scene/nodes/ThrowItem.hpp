#pragma once

#include "platform/stage/Sprite.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/ui/Widget.hpp"

#include <string>

namespace drel {

/// A tomato, an egg, a firecracker or a dung heap that flies in an arc and splats; it removes
/// itself 1.5 s after landing. Main thread only.
class ThrowItem : public stage::ui::Widget,
                  public stage::MemberVariableAssigner,
                  public stage::NodeLoaderListener {
  public:
    static constexpr const char* kLayoutName = "common/ThrowItem";
    static constexpr unsigned kTypeCount = 4;

    STAGE_CREATE_FUNC(ThrowItem)

    /// Reads the layout; null when its root is not a ThrowItem. The caller adds it to a parent.
    static ThrowItem* openNode(const std::string& layoutName = kLayoutName);
    /// A type of {0, 1, 2, 3} picked from a uniform 0..100 draw.
    static unsigned randomType();

    /// 0 tomato, 1 egg, 2 firecracker, 3 dung; other values change nothing.
    void setType(unsigned type);
    unsigned getType() const { return type_; }
    /// World positions; `duration` in seconds. The item must have a parent.
    void action(const stage::Vec2& from, const stage::Vec2& to, float duration);

    stage::Sprite* getItem() const { return item_; }
    stage::Sprite* getItemBroken() const { return itemBroken_; }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;

  protected:
    ThrowItem() = default;

  private:
    stage::Sprite* item_ = nullptr;
    stage::Sprite* itemBroken_ = nullptr;
    unsigned type_ = 0;
};

} // namespace drel
