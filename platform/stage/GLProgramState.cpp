/*
 * Keeps a separate set of uniform values for a program, starting from a copy of the program's
 * defaults. The typed setters all go through set, which replaces or appends by name and raises the
 * version.
 */
#include "platform/stage/GLProgramState.hpp"

#include "platform/stage/GLProgramCache.hpp"

namespace stage {

GLProgramState::GLProgramState(GLProgram* program) : program_(program) {
    if (program)
        uniforms_ = program->getDefaultUniforms();
}

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* state = new GLProgramState(program);
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    GLProgram* program = GLProgramCache::getInstance().getGLProgram(name);
    return program ? create(program) : nullptr;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    set(name, value);
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    set(name, value);
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    set(name, value);
}

// The pointer aims into uniforms_: setting a new name may reallocate the vector and leave it
// dangling.
const UniformValue* GLProgramState::findUniform(const std::string& name) const {
    for (const Uniform& uniform : uniforms_)
        if (uniform.name == name)
            return &uniform.value;
    return nullptr;
}

void GLProgramState::set(const std::string& name, UniformValue value) {
    // Counts every call, even one that sets an equal value; the defaults copied by the constructor
    // leave it at 0.
    ++version_;
    for (Uniform& uniform : uniforms_)
        if (uniform.name == name) {
            uniform.value = std::move(value);
            return;
        }
    uniforms_.push_back({name, std::move(value)});
}

} // namespace stage
