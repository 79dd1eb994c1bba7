#pragma once
// A settings server for tests, on 127.0.0.1 and a free port, serving a temporary folder plus
// routes that misbehave the ways a real server can, each for its path and every path below it (so
// a base address of BASE/stall makes every document stall): /status/500, /stall (answers only
// when the test ends), /truncated (announces more than it sends), /oversize (announced) and
// /oversize-chunked (not announced), both 2 MiB, and /redirect-file (a redirect to a file:// address). Nothing ever leaves the machine.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SettingsServer.h"
#include "support/TestApp.h"

namespace railsite::test {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    /// "http://127.0.0.1:PORT".
    const std::string& base() const { return base_; }
    /// Writes a file under the served folder (folders made as needed).
    void Put(const std::string& path, const std::string& content);
    /// Paths requested so far, in order ("/advertisement_settings/x.xml").
    std::vector<std::string> Requests() const;

private:
    std::string root_;
    std::string base_;
    std::unique_ptr<SettingsServer> server_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool ending_ = false;
    std::vector<std::string> requests_;
};

/// A port on 127.0.0.1 where nothing listens (a server bound it, then went away).
int ClosedLoopbackPort();

/// Longest wall-clock frame seen while stepping, in milliseconds.
struct FrameStats {
    double longestMs = 0.0;
    int frames = 0;
};

/// Steps frames of the app (sleeping 1 ms between them so the server gets time) until `done`
/// returns true or `maxSeconds` of real time passed; returns whether `done` became true.
bool StepUntil(TestApp& app, const std::function<bool()>& done, double maxSeconds, FrameStats* stats = nullptr);

}  // namespace railsite::test
