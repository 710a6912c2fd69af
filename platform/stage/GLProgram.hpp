#pragma once

#include "platform/stage/Mat4.hpp"
#include "platform/stage/Ref.hpp"

#include <string>
#include <variant>
#include <vector>

namespace stage {

/// A shader program as sources and a name. The desktop renderer compiles it on first use and
/// keeps the compiled program keyed by this object; the headless renderer ignores it.
///
/// Attribute contract: "a_position" (vec2, world units), "a_color" (vec4, 0..1),
/// "a_texCoord" (vec2); uniforms "u_projection" (mat4) and "u_texture" (sampler2D) are set by the
/// renderer, every other uniform comes from the command's GLProgramState.
using UniformValue = std::variant<float, Vec4, Mat4>;

struct Uniform {
    std::string name;
    UniformValue value;
};

class GLProgram : public Ref {
  public:
    static GLProgram* create(std::string name, std::string vertexSource,
                             std::string fragmentSource);

    const std::string& getName() const { return name_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    /// Values every new GLProgramState of this program starts with.
    void setDefaultUniform(const std::string& name, UniformValue value);
    const std::vector<Uniform>& getDefaultUniforms() const { return defaultUniforms_; }

    /// Names of the built-in programs the renderer provides when a command names none.
    static constexpr const char* POSITION_TEXTURE_COLOR = "stage_position_texture_color";
    static constexpr const char* POSITION_COLOR = "stage_position_color";

  private:
    GLProgram(std::string name, std::string vertexSource, std::string fragmentSource);

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::vector<Uniform> defaultUniforms_;
};

} // namespace stage
