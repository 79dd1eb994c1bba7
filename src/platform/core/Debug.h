#pragma once
// The game's debug log. A line is exactly the text the caller wrote; sinks (console, --log file,
// the tests' capture) receive it with its level.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Maths.h"

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// One captured log line.
struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    /// Information line; the text is written as given.
    static void Log(std::string_view message);
    /// Warning line.
    static void LogWarning(std::string_view message);
    /// Error line.
    static void LogError(std::string_view message);
    /// `text` with control characters and DEL written as \xNN, for lines that quote outside input
    /// (names and addresses from data): the log and the terminal then show them, never obey them.
    static std::string Printable(std::string_view text);

    /// A line from `from` to `to` shown only in the debug overlay, for `duration` seconds of game
    /// time (0: this frame only). Cheap when no overlay is drawn.
    static void DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration = 0.0f);

    /// Writes every line to `path` as well (the --log option). Returns false when the file cannot be
    /// opened; the reason is then written to the log.
    static bool OpenLogFile(const std::string& path);
    /// Console output on or off (on by default; tests switch it off).
    static void SetConsole(bool on);
    /// Flushes file sinks (called at exit and at the end of a frame).
    static void Flush();

    using Listener = std::function<void(const LogLine&)>;
    /// Adds a listener that sees every line; returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Lines queued by DrawLine; the renderer drains them.
    struct Line {
        Vector3 from, to;
        Color color;
        float expires;  // game time after which the line goes away
    };
    static std::vector<Line>& DebugLines();
};

/// Captures log lines while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    /// Number of lines whose text equals `text` exactly.
    int Count(std::string_view text) const;
    /// Number of lines whose text starts with `prefix`.
    int CountPrefix(std::string_view prefix) const;
    int Errors() const;
    int Warnings() const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace platform
