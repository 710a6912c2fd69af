/*
 * Maps names to programs; the key is the name given at registration, which may differ from the
 * program's own getName.
 */
#include "platform/stage/GLProgramCache.hpp"

#include "platform/stage/Log.hpp"

namespace stage {

GLProgramCache& GLProgramCache::getInstance() {
    static GLProgramCache cache;
    return cache;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    if (!program) {
        STAGE_LOG_ERROR();
        return;
    }
    programs_[name] = program;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    const auto found = programs_.find(name);
    // An unregistered name gives null, and find adds no empty entry for it.
    return found == programs_.end() ? nullptr : found->second.get();
}

} // namespace stage
