#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "platform/core/Debug.h"

extern char** environ;

namespace platform {

namespace {

// Spaces and control characters (C0, DEL and the C1 range U+0080..U+009F) have no place in an
// address: they could confuse the opener, and ESC sequences would reach a terminal that shows it.
bool IsCleanAddress(const std::string& url) {
    for (size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c == 0x7f) return false;
        if (c == 0xc2 && i + 1 < url.size() && static_cast<unsigned char>(url[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(url[i + 1]) <= 0x9f)
            return false;
    }
    return true;
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!http || !IsCleanAddress(url)) {
        Debug::LogWarning("OpenURL refused (only http and https addresses without spaces or control "
                          "characters): " +
                          Debug::Printable(url));
        return false;
    }
    if (isHeadless) {
        Debug::Log("OpenURL: " + url);
        return true;
    }
    // Started directly (no shell), so the address is one argument whatever it contains.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Debug::LogWarning("OpenURL: no browser could be started for " + url);
        return false;
    }
    // Reaped off the main thread, so the frame never waits and no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

namespace {
// Low is for software rendering and weak machines: no shadow pass and no particles. Its 3D view
// stays at the screen's size: on a software renderer the pass that scales a smaller view up costs
// more than the pixels it saves. Medium keeps shadows near the camera and half the particles.
// High is the full look.
const QualityLevel kLevels[] = {
    {"Low", 0.0f, 0.0f, 1.0f},
    {"Medium", 30.0f, 0.5f, 1.0f},
    {"High", 60.0f, 1.0f, 1.0f},
};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));
}  // namespace

int QualitySettings::LevelCount() { return kLevelCount; }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const QualityLevel& l : kLevels) out.push_back(l.name);
    return out;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    level_ = std::clamp(level, 0, kLevelCount - 1);
}

const QualityLevel& QualitySettings::Current() { return kLevels[level_]; }

void QualitySettings::ResetClassState() {
    level_ = kLevelCount - 1;
    antiAliasing = -1;
}

std::string Application::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/railsite";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/railsite";
    return "railsite-data";
}

}  // namespace platform
