/*
 * Keeps its own copy of the data and hands it to GL at the first bind after a change.
 */
#include "engine/render/GpuBuffer.h"

#include <GLES2/gl2.h>

namespace engine {

GpuBuffer::~GpuBuffer() {
    // A buffer that was never bound has no name and needs no context here.
    if (name) glDeleteBuffers(1, &name);
}

void GpuBuffer::assignBytes(std::span<const std::byte> data) {
    bytes.assign(data.begin(), data.end());
    changed = true;
}

void GpuBuffer::bind() {
    const GLenum slot = kind == Kind::Indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    if (!name) glGenBuffers(1, &name);
    glBindBuffer(slot, name);
    if (changed) glBufferData(slot, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_DYNAMIC_DRAW);
    changed = false;
}

}  // namespace engine
