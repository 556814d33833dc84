#pragma once
// Log: plain English lines at three levels. Lines go to every sink: stderr (on
// unless muted), a file in the data directory (opened by the app), and any
// LogCapture alive in a test. Safe to call from any thread; sinks are called
// under one lock.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Sinks --------------------------------------------------------------
    static void SetStderr(bool on);                        // default on
    static bool OpenFile(const std::string& path);         // appends; false when it cannot open
    static void CloseFile();
    // Turning the log off drops every line (the game's own log switch).
    static void SetEnabled(bool on);
    static bool Enabled();

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);   // returns an id for RemoveSink
    static void RemoveSink(int id);
};

// Records every line written while it lives. Tests assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // True when some line contains `fragment` (at `level`, when given).
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    // Number of lines containing `fragment`.
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace engine
