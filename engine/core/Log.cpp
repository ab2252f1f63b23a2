/*
 * Writes lines to standard error and remembers each distinct problem, so that a repeated one is
 * neither stored nor printed again until the list is cleared. Missing items and failed checks both
 * go through reportOnce, which prints with logError. One mutex guards the shared list wherever it
 * is extended, copied or cleared.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Immortal.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

struct Problems {
    std::mutex mutex;
    std::vector<std::string> lines;
};

void writeLine(const char* pattern, va_list arguments) {
    // Holding the stream's lock over both calls keeps another thread's output from landing between
    // the text and its newline.
    flockfile(stderr);
    std::vfprintf(stderr, pattern, arguments);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

// A fault in a per-frame path would otherwise flood the log.
void reportOnce(const std::string& line) {
    auto& problems = immortal<Problems>();
    const std::lock_guard lock(problems.mutex);
    if (std::ranges::find(problems.lines, line) != problems.lines.end()) return;
    problems.lines.push_back(line);
    logError("%s", line.c_str());
}

}  // namespace

void log(const char* format, ...) {
    // Looked up once, at the first call, so a later change of the variable has no effect. An empty
    // value counts as set.
    static const bool verbose = std::getenv("VELMORA_VERBOSE") != nullptr;
    if (!verbose) return;
    va_list arguments;
    va_start(arguments, format);
    writeLine(format, arguments);
    va_end(arguments);
}

void logError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine(format, arguments);
    va_end(arguments);
}

void reportMissing(std::string_view kind, std::string_view name) {
    reportOnce("missing " + std::string(kind) + ": " + std::string(name));
}

bool reportAssertion(const char* file, const char* function, int line) {
    reportOnce(format("%s function:%s line:%d", file, function, line));
    return false;
}

std::vector<std::string> reportedProblems() {
    auto& problems = immortal<Problems>();
    const std::lock_guard lock(problems.mutex);
    return problems.lines;
}

void clearReportedProblems() {
    auto& problems = immortal<Problems>();
    const std::lock_guard lock(problems.mutex);
    problems.lines.clear();
}

}  // namespace engine
