/*
 * Builds autoreleased shader programs and keeps their default uniforms; nothing is compiled here.
 */
#include "platform/stage/GLProgram.hpp"

#include "platform/stage/RefPtr.hpp"

namespace stage {

GLProgram::GLProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)) {}

GLProgram* GLProgram::create(std::string name, std::string vertexSource,
                             std::string fragmentSource) {
    auto* program =
        new GLProgram(std::move(name), std::move(vertexSource), std::move(fragmentSource));
    program->autorelease();
    return program;
}

// Replaces a known value in place, so each name occurs once and keeps its position. GLProgramState
// copies the list when constructed, so a later change reaches only states created afterwards.
void GLProgram::setDefaultUniform(const std::string& name, UniformValue value) {
    for (Uniform& uniform : defaultUniforms_)
        if (uniform.name == name) {
            uniform.value = std::move(value);
            return;
        }
    defaultUniforms_.push_back({name, std::move(value)});
}

} // namespace stage
