#include "Classes/common/MultilingualButton.hpp"

#include "Classes/common/MultilingualText.hpp"

namespace drel {

bool MultilingualButton::onAssignCustomProperty(const std::string& name,
                                                const stage::Value& value) {
    return MultilingualText::assignProperty(*this, name, value);
}

} // namespace drel
