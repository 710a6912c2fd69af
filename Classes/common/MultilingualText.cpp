/*
 * Turns the layout property into a key on the delegate, leaving other properties to the caller.
 */
#include "Classes/common/MultilingualText.hpp"

#include "Classes/common/MultilingualDelegate.hpp"
#include "platform/stage/Log.hpp"

#include <vector>

namespace drel {

bool MultilingualText::assignProperty(MultilingualDelegate& delegate, const std::string& name,
                                      const stage::Value& value) {
    if (name != PropertyName) {
        return false;
    }
    if (value.getType() != stage::Value::Type::STRING) {
        STAGE_LOG_ERROR();
        // Still true: the property was recognised, though the delegate keeps its old key.
        return true;
    }
    delegate.setKey(value.asString(), std::vector<std::string>(LayoutArgumentCount));
    return true;
}

} // namespace drel
