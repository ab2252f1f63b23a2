#include "engine/core/Trace.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

/// Opened at the first use and kept to the end of the process; each line is flushed, so that a reader may follow.
FILE* traceFile() {
    static FILE* const file = [] {
        const char* path = std::getenv("VELMORA_TRACE");
        return path && *path ? std::fopen(path, "w") : nullptr;
    }();
    return file;
}

}  // namespace

bool tracing() { return traceFile() != nullptr; }

void trace(const char* format, ...) {
    FILE* file = traceFile();
    if (!file) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double seconds = std::chrono::duration<double>(now).count();
    flockfile(file);
    std::fprintf(file, "%.6f ", seconds);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fputc('\n', file);
    std::fflush(file);
    funlockfile(file);
}

}  // namespace engine
