#include "platform/core/Debug.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>

#include "platform/core/Time.h"

namespace platform {
namespace {

// Forwards each formatted line to the registered listeners (tests, the on-screen console).
class ListenerSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    std::map<int, Debug::Listener> listeners;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (listeners.empty()) return;
        LogLine line{msg.level == spdlog::level::err    ? LogLevel::Error
                     : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                        : LogLevel::Info,
                     std::string(msg.payload.data(), msg.payload.size())};
        // Copy: a listener may remove itself while being called.
        auto copy = listeners;
        for (auto& [id, fn] : copy) fn(line);
    }
    void flush_() override {}
};

// The lowest level a sink takes now: in a normal run most information lines reach no sink at all
// (nobody listens, the console shows warnings only, no --log file), and they end at this one test
// instead of being formatted for nobody. It lets everything through until the state is made, so
// the first line makes it.
spdlog::level::level_enum lowestWanted = spdlog::level::trace;

struct LogState {
    std::shared_ptr<ListenerSink> listenerSink = std::make_shared<ListenerSink>();
    std::shared_ptr<spdlog::sinks::stderr_sink_st> console = std::make_shared<spdlog::sinks::stderr_sink_st>();
    std::shared_ptr<spdlog::sinks::basic_file_sink_st> file;
    std::shared_ptr<spdlog::logger> logger;
    int nextId = 1;
    bool consoleOn = true;
    std::vector<Debug::Line> lines;

    LogState() {
        console->set_pattern("%v");
        // Information lines can come every frame; the console shows what needs attention, the
        // --log file everything.
        console->set_level(spdlog::level::warn);
        listenerSink->set_pattern("%v");
        Rebuild();
    }
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks{listenerSink};
        if (consoleOn) sinks.push_back(console);
        if (file) sinks.push_back(file);
        logger = std::make_shared<spdlog::logger>("railsite", sinks.begin(), sinks.end());
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::err);
        UpdateLowestWanted();
    }
    void UpdateLowestWanted() {
        spdlog::level::level_enum lowest = spdlog::level::off;
        if (!listenerSink->listeners.empty()) lowest = std::min(lowest, listenerSink->level());
        if (consoleOn) lowest = std::min(lowest, console->level());
        if (file) lowest = std::min(lowest, file->level());
        lowestWanted = lowest;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(spdlog::level::level_enum level, std::string_view message) {
    if (level < lowestWanted) return;
    // The text is the line as it stands: passed whole, it is not run through a format string.
    State().logger->log(spdlog::source_loc{}, level, spdlog::string_view_t(message.data(), message.size()));
}

}  // namespace

void Debug::Log(std::string_view message) { Write(spdlog::level::info, message); }
void Debug::LogWarning(std::string_view message) { Write(spdlog::level::warn, message); }
void Debug::LogError(std::string_view message) { Write(spdlog::level::err, message); }

std::string Debug::Printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Debug::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration) {
    auto& lines = State().lines;
    // Bounded: a component that draws every step must not grow memory while nobody renders.
    if (lines.size() > 20000) lines.erase(lines.begin(), lines.begin() + 10000);
    lines.push_back({from, to, color, Time::time + duration});
}

std::vector<Debug::Line>& Debug::DebugLines() { return State().lines; }

bool Debug::OpenLogFile(const std::string& path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
        sink->set_pattern("%v");
        State().file = sink;
        State().Rebuild();
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        LogError("log file '" + path + "' cannot be opened: " + e.what());
        return false;
    }
}

void Debug::SetConsole(bool on) {
    State().consoleOn = on;
    State().Rebuild();
}

void Debug::Flush() { State().logger->flush(); }

int Debug::AddListener(Listener listener) {
    int id = State().nextId++;
    State().listenerSink->listeners.emplace(id, std::move(listener));
    State().UpdateLowestWanted();
    return id;
}

void Debug::RemoveListener(int id) {
    State().listenerSink->listeners.erase(id);
    State().UpdateLowestWanted();
}

LogCapture::LogCapture() {
    id_ = Debug::AddListener([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Debug::RemoveListener(id_); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](auto& l) { return l.text == text; }));
}
int LogCapture::CountPrefix(std::string_view prefix) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](auto& l) { return l.text.starts_with(prefix); }));
}
int LogCapture::Errors() const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [](auto& l) { return l.level == LogLevel::Error; }));
}
int LogCapture::Warnings() const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [](auto& l) { return l.level == LogLevel::Warning; }));
}

}  // namespace platform
