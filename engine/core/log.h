#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace marbo {

enum class LogLevel { Info, Warning, Error };

/// One captured log line: its level and its exact text.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// The engine log. Lines go to stderr through spdlog; tests can capture them to assert exact texts.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Starts keeping every line in memory (and clears what was kept).
    static void BeginCapture();
    /// Stops keeping lines; the captured lines stay readable until the next BeginCapture.
    static void EndCapture();
    static const std::vector<LogLine>& Captured();
    /// True when a captured line has exactly this text (and level, when given).
    static bool Contains(std::string_view text);
    static bool Contains(LogLevel level, std::string_view text);
    /// Silences stderr output (captures still work); tests use it to keep output short.
    static void SetQuiet(bool quiet);
};

}  // namespace marbo
