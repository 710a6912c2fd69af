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
    /// A gain: one of the cool or smiling faces (ids 0-9).
    void showEmojiHappy();
    /// A loss: the crying face (ids 10-13).
    void showEmojiJoyless();
    /// The id shown last, -1 before any.
    int getShownId() const { return shownId_; }

    static const char* frameName(int id);
    stage::Sprite* getSprite() const { return sprite_; }

  protected:
    Emoji() = default;
    bool init() override;

  private:
    stage::Sprite* sprite_ = nullptr;
    int shownId_ = -1;
};

} // namespace drel
