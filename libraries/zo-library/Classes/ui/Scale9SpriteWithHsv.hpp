#pragma once

#include "libraries/zo-library/Classes/ui/HsvProtocol.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Scale9Sprite.hpp"

#include <string>

namespace stage {
class GLProgramState;
} // namespace stage

namespace zo {

/// A scale-nine sprite drawn through "zo_hsv_program" with its colour matrix as "u_hsv".
class Scale9SpriteWithHsv : public stage::Scale9Sprite, public HsvProtocol {
  public:
    static Scale9SpriteWithHsv* create();
    /// A picture file; null (and the error line) when it cannot be loaded.
    static Scale9SpriteWithHsv* create(const std::string& file);
    static Scale9SpriteWithHsv* createWithSpriteFrame(stage::SpriteFrame* frame);
    static Scale9SpriteWithHsv* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    void draw(stage::RenderFrame& frame, const stage::AffineTransform& nodeToWorld) override;

  protected:
    Scale9SpriteWithHsv() = default;

  private:
    stage::RefPtr<stage::GLProgramState> hsvState_;
    unsigned uploadedRebuild_ = 0;
};

} // namespace zo
