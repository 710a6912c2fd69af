#pragma once

#include "platform/stage/GLProgram.hpp"
#include "platform/stage/Mat4.hpp"
#include "platform/stage/RefPtr.hpp"

#include <string>
#include <variant>
#include <vector>

namespace stage {

/// A program together with the uniform values one node draws with. Nodes hold their own state,
/// so two sprites can share a program with different uniforms.
class GLProgramState : public Ref {
  public:
    static GLProgramState* create(GLProgram* program);
    /// The state of the program registered under `name` in the program cache; null when none is.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);

    GLProgram* getGLProgram() const { return program_.get(); }
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    const UniformValue* findUniform(const std::string& name) const;
    const std::vector<Uniform>& getUniforms() const { return uniforms_; }
    /// Bumped on every uniform change, so a renderer can skip re-uploading unchanged values.
    unsigned getVersion() const { return version_; }

  private:
    explicit GLProgramState(GLProgram* program);
    void set(const std::string& name, UniformValue value);

    RefPtr<GLProgram> program_;
    std::vector<Uniform> uniforms_;
    unsigned version_ = 0;
};

} // namespace stage
