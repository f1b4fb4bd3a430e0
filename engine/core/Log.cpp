// The engine's log and its two standard sinks.
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// Passes each line that reaches the minimum level to the registered sinks, in order of
// registration, under one process-wide mutex. The sinks are raw pointers, so each must be removed
// before it dies. Since the mutex is held during the sinks' Write calls, a sink must not call Log
// from there: std::mutex is not recursive.
struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::atomic<int> minimum{static_cast<int>(LogLevel::Info)};
};

LogState& State() {
    // Built on first use, so logging works even during static initialisation of other files.
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Checked before locking, so a dropped line costs one atomic read: with the minimum at Warning
    // (1), Info (0) stops here. Relaxed order is enough, as the level guards no other data.
    if (static_cast<int>(level) < state.minimum.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(state.mutex);
    for (LogSink* sink : state.sinks) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Removes every entry for this sink, so one removal undoes repeated registrations.
    std::erase(state.sinks, sink);
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum.store(static_cast<int>(level), std::memory_order_relaxed);
}

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    const std::string_view tag = ToString(level);
    // The precision arguments bound the output, since a string_view need not end in a null
    // character.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

MemoryLogSink::MemoryLogSink() { Log::AddSink(this); }

// RemoveSink waits for a Write in progress, and the members are still alive at this point.
MemoryLogSink::~MemoryLogSink() { Log::RemoveSink(this); }

void MemoryLogSink::Write(LogLevel level, std::string_view message) {
    // A lock of its own, because readers of lines_ do not hold the log's mutex.
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(message)});
}

std::vector<MemoryLogSink::Line> MemoryLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int MemoryLogSink::Count(LogLevel level, std::string_view message) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.message == message;
    }));
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.message.find(fragment) != std::string::npos;
    });
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
