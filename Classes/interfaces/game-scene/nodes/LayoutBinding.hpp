#pragma once

#include "platform/stage/Log.hpp"
#include "platform/stage/Node.hpp"

#include <source_location>
#include <string>

namespace drel {

/// Takes a layout member of the expected name when the node has the member's type; a node of
/// another type logs the error line and leaves the member unset, but the name is still taken.
template <class T>
bool bindMember(const std::string& name, const char* expected, stage::Node* node, T*& member,
                std::source_location where = std::source_location::current()) {
    if (name != expected) {
        return false;
    }
    member = dynamic_cast<T*>(node);
    if (member == nullptr) {
        stage::Log::errorAt(where.file_name(), where.function_name(), int(where.line()));
        STAGE_LOG_INFO("layout member %s has the wrong type", expected);
    }
    return true;
}

/// Logs a member the layout did not give.
template <class T>
bool requireMember(T* member, const char* name,
                   std::source_location where = std::source_location::current()) {
    if (member == nullptr) {
        stage::Log::errorAt(where.file_name(), where.function_name(), int(where.line()));
        STAGE_LOG_INFO("layout member %s is missing", name);
        return false;
    }
    return true;
}

} // namespace drel
