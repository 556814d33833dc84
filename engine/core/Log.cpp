/*
 * Formats log lines and passes them to stderr, an optional file and the registered sinks. One
 * mutex-guarded state holds all the settings, and LogCapture is a sink that registers itself for
 * its own lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    bool enabled = true;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};
// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
    }
    return "";
}
}  // namespace

// Sinks run while the mutex is held, so a sink must not call back into Log: the mutex is not
// recursive and the thread would block on itself.
void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    LogLine line{level, std::string(text)};
    if (s.toStderr) std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", Prefix(level), line.text.c_str());
        // Flushed per line so that the last lines reach the file even if the program then crashes.
        std::fflush(s.file);
    }
    for (auto& [id, sink] : s.sinks) sink(line);
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is tried, so a failed open leaves no log file at
    // all.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown id erases nothing.
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address and unregister before it
    // dies.
    id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: "a a" counts once for "a". An empty fragment matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
