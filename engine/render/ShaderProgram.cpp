/*
 * Builds a GL program from two sources the first time it is used. `use` triggers `build`, which
 * times `buildProgram` for the trace and leaves `name` at 0 on failure. Since `built` is set
 * either way, a broken program is reported once and not compiled again each frame. Uniform
 * locations are looked up after a successful `use` and then remembered.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

// These names are bound to the enum's values before linking, so a vertex layout set up by those
// numbers fits any program built here.
constexpr std::pair<Attribute, const char*> kAttributeNames[] = {{Attribute::Position, "a_position"},
                                                                 {Attribute::Color, "a_color"},
                                                                 {Attribute::TexCoord, "a_texCoord"},
                                                                 {Attribute::Normal, "a_normal"}};

std::string readSource(const std::string& file) {
    const std::optional<std::string> source = files().read(file);
    if (!source) reportMissing("shader", file);
    // Empty source has no `main`, so a missing file ends as a link failure and goes through the
    // same path as a broken shader.
    return source.value_or("");
}

/// Returns what the compiler had to say.
std::string attachShader(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    // GLSL ES gives fragment shaders no default precision for floats, so one is put in front. It
    // occupies the first line, which shifts line numbers in the compiler's messages by one.
    const char* pieces[] = {stage == GL_FRAGMENT_SHADER ? "precision mediump float;\n" : "", source.c_str()};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    char messages[512] = "";
    glGetShaderInfoLog(shader, sizeof messages, nullptr, messages);
    glAttachShader(program, shader);
    // While attached, the shader is merely marked for deletion; GL frees it along with the
    // program.
    glDeleteShader(shader);
    return messages;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string label, std::string vertexSource, std::string fragmentSource)
    : label(std::move(label)), vertexSource(std::move(vertexSource)), fragmentSource(std::move(fragmentSource)) {}

ShaderProgram::~ShaderProgram() {
    if (name) glDeleteProgram(name);
}

ShaderProgram* ShaderProgram::createWithFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    // The fragment file serves as the label in the log and the trace.
    return make<ShaderProgram>(fragmentFile, readSource(vertexFile), readSource(fragmentFile));
}

bool ShaderProgram::use() {
    // The flag is set before building, so a failure is not retried.
    if (!std::exchange(built, true)) build();
    if (name) glUseProgram(name);
    return name != 0;
}

int ShaderProgram::uniformLocation(const std::string& uniform) {
    const auto [entry, isNew] = uniforms.try_emplace(uniform);
    // A uniform that the program lacks gives -1, which is remembered as well; GL ignores values
    // set at -1. The program must have been built before the first lookup, or the wrong answer
    // would stay in the map.
    if (isNew) entry->second = glGetUniformLocation(name, uniform.c_str());
    return entry->second;
}

void ShaderProgram::build() {
    const auto start = std::chrono::steady_clock::now();
    buildProgram();
    if (tracing()) {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        trace("shader %s %.1f ms", label.c_str(), took.count());
    }
}

void ShaderProgram::buildProgram() {
    name = glCreateProgram();
    std::string messages = attachShader(name, GL_VERTEX_SHADER, vertexSource);
    messages += attachShader(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Attribute bindings take effect at the next link, so this has to precede `glLinkProgram`.
    for (const auto& [attribute, word] : kAttributeNames)
        glBindAttribLocation(name, static_cast<GLuint>(attribute), word);
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    // A stage that failed to compile makes the link fail too, so one check covers both stages.
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (linked) return;
    logError("The shader %s does not build: %s", label.c_str(), messages.c_str());
    reportMissing("shader", label);
    // Resetting `name` makes `use` return false from now on and keeps the destructor from deleting
    // the program twice.
    glDeleteProgram(std::exchange(name, 0));
}

}  // namespace engine
