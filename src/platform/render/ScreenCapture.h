#pragma once
#include <string>

namespace platform {

class ScreenCapture {
public:
    /// Writes a PNG of the current view at superSize times the window size (rendered off-screen).
    /// Headless runs render off-screen too when a GL context can be had; otherwise the capture is
    /// skipped with one error line. Returns false when nothing was written.
    static bool CaptureScreenshot(const std::string& file, int superSize = 1);
};

}  // namespace platform
