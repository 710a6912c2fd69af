#pragma once

#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"
#include "libraries/zo-library/Classes/ui/ButtonExLoader.hpp"
#include "platform/stage/layout/NodeLoader.hpp"

namespace drel {

/// Switches music and sound effects together; its icon shows whether they are on.
class SoundButton : public zo::ButtonEx {
  public:
    static constexpr const char* kClassName = "SoundButton";
    static constexpr const char* kOnFrame = "btn-sound-on.png";
    static constexpr const char* kOffFrame = "btn-sound-off.png";
    using Loader = stage::CustomNodeLoader<SoundButton, zo::ButtonExLoader>;

    STAGE_CREATE_FUNC(SoundButton)
    bool init() override;
    void onEnter() override;

    void onPressed();
    /// From the stored effects setting.
    void updateIcon();
    void updateIcon(bool enabled);
    const std::string& getIconFrame() const { return iconFrame_; }

  private:
    std::string iconFrame_;
};

} // namespace drel
