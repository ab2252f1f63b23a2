#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// Vertex data or 16-bit indices for the graphics card. It may be filled at any time and is uploaded when next drawn.
class GpuBuffer {
public:
    enum class Kind { Vertices, Indices };

    explicit GpuBuffer(Kind kind = Kind::Vertices) : kind(kind) {}
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;
    ~GpuBuffer();

    template <class T>
    void assign(const std::vector<T>& items) {
        assignBytes(std::as_bytes(std::span(items)));
    }
    size_t byteSize() const { return bytes.size(); }

    /// Needs a GL context.
    void bind();

private:
    void assignBytes(std::span<const std::byte> data);

    Kind kind;
    std::vector<std::byte> bytes;
    bool changed = false;
    unsigned name = 0;
};

}  // namespace engine
