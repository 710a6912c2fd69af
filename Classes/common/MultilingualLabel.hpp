#pragma once

#include "Classes/common/MultilingualDelegate.hpp"
#include "platform/stage/layout/CustomPropertyAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"
#include "platform/stage/layout/TextLoader.hpp"
#include "platform/stage/ui/Text.hpp"

namespace drel {

/// A text label whose words follow the current language ("multilingual_key" in layouts).
class MultilingualLabel : public stage::ui::Text,
                          public MultilingualDelegate,
                          public stage::CustomPropertyAssigner {
  public:
    static constexpr const char* kClassName = "MultilingualLabel";
    using Loader = stage::CustomNodeLoader<MultilingualLabel, stage::ui::TextLoader>;

    STAGE_CREATE_FUNC(MultilingualLabel)
    bool init() override;

    /// Shows a text of its own (until the next key or language change).
    void setText(const std::string& text) { setString(text); }
    std::string getText() const { return getString(); }

    bool onAssignCustomProperty(const std::string& name, const stage::Value& value) override;

  protected:
    void setDisplayedText(const std::string& text) override { setString(text); }
};

} // namespace drel
