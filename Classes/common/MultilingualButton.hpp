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

    bool onAssignCustomProperty(const std::string& name, const stage::Value& value) override;

  protected:
    void setDisplayedText(const std::string& text) override { setTitleText(text); }
};

} // namespace drel
