/*
 * Joins a text widget to the multilingual delegate, showing the delegate's text once Text::init
 * has succeeded and passing layout properties on.
 */
#include "Classes/common/MultilingualLabel.hpp"

#include "Classes/common/MultilingualText.hpp"

namespace drel {

bool MultilingualLabel::init() {
    if (!Text::init()) {
        return false;
    }
    updateText();
    return true;
}

bool MultilingualLabel::onAssignCustomProperty(const std::string& name, const stage::Value& value) {
    return MultilingualText::assignProperty(*this, name, value);
}

} // namespace drel
