#pragma once

#include "Classes/common/MultilingualDelegate.hpp"
#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"
#include "libraries/zo-library/Classes/ui/ButtonExLoader.hpp"
#include "platform/stage/layout/CustomPropertyAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"

namespace drel {

/// An extended button whose title follows the current language ("multilingual_key").
class MultilingualButton : public zo::ButtonEx,
                           public MultilingualDelegate,
                           public stage::CustomPropertyAssigner {
  public:
    static constexpr const char* kClassName = "MultilingualButton";
    using Loader = stage::CustomNodeLoader<MultilingualButton, zo::ButtonExLoader>;

    STAGE_CREATE_FUNC(MultilingualButton)
    void onContentSizeChanged() override;

    bool onAssignCustomProperty(const std::string& name, const stage::Value& value) override;

  protected:
    /// The title, made smaller when it would be wider than the button (Vietnamese texts run long).
    void setDisplayedText(const std::string& text) override;

  public:
    static constexpr float kTitleMargin = 10.0f;
    void fitTitle();
};

} // namespace drel
