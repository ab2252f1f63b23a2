#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

/// The vertex attributes that a shader may declare: a_position, a_color, a_texCoord and a_normal.
enum class Attribute : unsigned { Position, Color, TexCoord, Normal };

/// A GLSL ES 1.00 program, compiled when it is first used. It gets `uniform mat4 u_viewProjection` (world to clip
/// space) and the bound texture in its first sampler, and writes premultiplied colour.
class ShaderProgram : public Ref {
public:
    /// Sources as text; `label` names the program in the log.
    ShaderProgram(std::string label, std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram() override;

    /// A missing file is reported and gives a program that draws nothing.
    static ShaderProgram* createWithFiles(const std::string& vertexFile, const std::string& fragmentFile);

    /// For use while drawing. False when the program does not compile.
    bool use();
    int uniformLocation(const std::string& uniform);

private:
    void build();
    void buildProgram();

    std::string label;
    std::string vertexSource;
    std::string fragmentSource;
    bool built = false;
    unsigned name = 0;
    std::map<std::string, int> uniforms;
};

}  // namespace engine
