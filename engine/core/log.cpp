/*
 * Sends each line to an in-memory capture, to stderr through spdlog, or to both. Everything passes
 * through Write, and all functions share the one LogState returned by State. Capturing and quiet
 * are independent switches.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace marbo {
namespace {

struct LogState {
    bool capturing = false;
    bool quiet = false;
    std::vector<LogLine> lines;
    std::shared_ptr<spdlog::logger> logger;
};

LogState& State() {
    static LogState state;
    // The logger is made once, on first use; spdlog throws if a second one is created under the
    // same name.
    if (!state.logger) {
        state.logger = spdlog::stderr_color_mt("marbo");
        state.logger->set_pattern("[%^%l%$] %v");
    }
    return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Comes before the quiet check so that silenced lines are still captured.
    if (s.capturing) s.lines.push_back({level, std::string(text)});
    if (s.quiet) return;
    switch (level) {
        // The text is passed as an argument, not as the format, so braces in it print unchanged.
        case LogLevel::Info: s.logger->info("{}", text); break;
        case LogLevel::Warning: s.logger->warn("{}", text); break;
        case LogLevel::Error: s.logger->error("{}", text); break;
    }
}

void Log::BeginCapture() {
    State().lines.clear();
    State().capturing = true;
}

void Log::EndCapture() { State().capturing = false; }

const std::vector<LogLine>& Log::Captured() { return State().lines; }

// Compares whole lines: "load" does not match a captured "load failed".
bool Log::Contains(std::string_view text) {
    for (const LogLine& l : State().lines)
        if (l.text == text) return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view text) {
    for (const LogLine& l : State().lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace marbo
