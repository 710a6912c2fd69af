#pragma once

#include "platform/stage/Node.hpp"
#include "platform/stage/Sprite.hpp"

#include <string>

namespace drel {

/// The reaction that pops up over a seat when its money changes. Main thread only.
class Emoji : public stage::Node {
  public:
    static constexpr int kEmojiCount = 14;

    STAGE_CREATE_FUNC(Emoji)

    /// Shows the frame of `id` (0-13) for about 3.25 s; other ids do nothing.
    void ShowEmoji(int id);
    void showEmojiHappy();
    void showEmojiJoyless();

    static const char* frameName(int id);
    stage::Sprite* getSprite() const { return sprite_; }

  protected:
    Emoji() = default;
    bool init() override;

  private:
    stage::Sprite* sprite_ = nullptr;
};

} // namespace drel
