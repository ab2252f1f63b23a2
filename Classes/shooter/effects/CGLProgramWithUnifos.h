#pragma once

#include <string>

#include "engine/Engine.h"

namespace fx {

/// An effect's own shader program, whose uniforms are set by name while it is in use.
class CGLProgramWithUnifos final : public engine::Ref {
public:
    CGLProgramWithUnifos(const std::string& vertexFile, const std::string& fragmentFile)
        : program(engine::ShaderProgram::createWithFiles(vertexFile, fragmentFile)) {}

    void passUnifoValue1f(engine::Gpu& gpu, const std::string& name, float value) const { gpu.setUniform(name, value); }
    void use(engine::Gpu& gpu) const { gpu.use(*program); }

private:
    engine::RefPtr<engine::ShaderProgram> program;
};

}  // namespace fx
