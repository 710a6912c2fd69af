#pragma once

#include "platform/stage/Node.hpp"

#include <functional>
#include <string>

namespace stage {
class GLProgramState;
class Sprite;
class Label;
} // namespace stage

namespace drel {

/// A picture button with a title: it zooms while pressed and turns grey (a colour matrix in the
/// "zo_hsv_program" shader) while disabled.
class ShowcaseButton : public stage::Node {
  public:
    static ShowcaseButton* create(const std::string& frameName, const std::string& title);

    void setEnabled(bool enabled);
    void setTitleColor(const stage::Color4B& color);
    bool isEnabled() const { return enabled_; }
    void setClickCallback(std::function<void()> callback) { onClick_ = std::move(callback); }

    /// The program state drawing a texel with the given saturation (0 is grey, 1 unchanged).
    static stage::GLProgramState* createSaturationState(float saturation);

  private:
    ShowcaseButton() = default;
    bool initWith(const std::string& frameName, const std::string& title);
    bool contains(const stage::Vec2& world) const;
    void zoomTo(float scale);

    stage::Node* content_ = nullptr;
    stage::Sprite* picture_ = nullptr;
    stage::Label* title_ = nullptr;
    bool enabled_ = true;
    bool pressed_ = false;
    std::function<void()> onClick_;
};

} // namespace drel
