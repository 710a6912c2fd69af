#pragma once

#include "platform/stage/GLProgram.hpp"
#include "platform/stage/RefPtr.hpp"

#include <map>
#include <string>

namespace stage {

/// Programs registered by name (main thread). Registering a name again replaces the program.
class GLProgramCache {
  public:
    static GLProgramCache& getInstance();

    void addGLProgram(GLProgram* program, const std::string& name);
    GLProgram* getGLProgram(const std::string& name) const;
    void removeAll() { programs_.clear(); }

  private:
    GLProgramCache() = default;
    std::map<std::string, RefPtr<GLProgram>, std::less<>> programs_;
};

} // namespace stage
