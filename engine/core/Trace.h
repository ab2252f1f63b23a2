// A timeline of a run for measuring where its time goes. It is off unless VELMORA_TRACE names a file.
#pragma once

namespace engine {

/// Whether a trace is being written; when it is not, a call to `trace` costs no more than this test.
bool tracing();

/// Appends a line to the trace: the wall clock's seconds since the epoch, then the words given. Safe on any thread.
[[gnu::format(printf, 1, 2)]] void trace(const char* format, ...);

}  // namespace engine
