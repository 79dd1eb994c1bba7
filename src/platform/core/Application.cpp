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

bool Application::OpenURL(const std::string& url) {
    bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    // Control characters and spaces have no place in an address and could confuse the opener.
    bool clean = url.find_first_of(std::string("\n\r\t \0", 5)) == std::string::npos;
    if (!http || !clean) {
        Debug::LogWarning("OpenURL refused (only http and https addresses): " + url);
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
// Low is for software rendering and weak machines: no shadow pass, no particles, and the 3D view
// at 0.7 of the screen's size. Medium keeps shadows near the camera and half the particles. High
// is the full look.
const QualityLevel kLevels[] = {
    {"Low", 0.0f, 0.0f, 0.7f},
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
