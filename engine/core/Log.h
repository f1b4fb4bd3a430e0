// The engine's log: information, warning and error lines, handed to every registered sink.
// Tests register a memory sink and read the lines back; the executables log to standard error.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

// Text form of a level ("info", "warning", "error").
std::string_view ToString(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Process-wide log. Lines may come from any thread; sinks see them one at a time.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // A sink stays registered until removed; the caller keeps it alive meanwhile.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Lines below this level are dropped before they reach any sink (default: Info).
    static void SetMinimumLevel(LogLevel level);
};

// Writes "[level] message" lines to standard error.
class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

// Keeps every line in memory; registers itself for its lifetime.
class MemoryLogSink final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    MemoryLogSink();
    ~MemoryLogSink() override;
    MemoryLogSink(const MemoryLogSink&) = delete;
    MemoryLogSink& operator=(const MemoryLogSink&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    std::vector<Line> Lines() const;
    // How many lines of the level have exactly this text.
    int Count(LogLevel level, std::string_view message) const;
    // Whether any line of the level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace engine
