/*
 * Runs a settings server on the loopback interface and steps an app against it. The constructor
 * adds the misbehaving routes and the request log before it starts the server, and the destructor
 * releases stalled requests before it stops it. Handlers run on the server's side while the test
 * reads from its own thread, so the request list and the ending flag share one mutex. StepUntil
 * drives the app's frames until a condition holds or real time runs out.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace railsite::test {

namespace {
constexpr size_t kOversize = size_t{2} << 20;
}

// root_ is declared before server_, so the folder exists by the time the server is built on it.
LoopbackServer::LoopbackServer() : root_(TempDir("server")), server_(std::make_unique<SettingsServer>(root_)) {
    auto& s = server_->server();
    s.Get("/status/500(/.*)?", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("server error", "text/plain");
    });
    s.Get("/stall(/.*)?", [this](const httplib::Request&, httplib::Response& res) {
        // Bounded, so a test that forgets to end cannot keep the server thread forever.
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate also covers a request that arrives after the destructor has set the flag:
        // it answers at once instead of missing the notification.
        released_.wait_for(lock, std::chrono::seconds(20), [this] { return ending_; });
        res.set_content("late", "text/plain");
    });
    s.Get("/truncated(/.*)?", [](const httplib::Request&, httplib::Response& res) {
        // Announces 1000 bytes but sends 52 + 48 = 100; the next call comes with an offset above 0
        // and gives up.
        res.set_content_provider(1000, "application/xml", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;  // closes the connection 900 bytes short
            sink.write("<Plindrot_SERVER><Advertisement Name=\"GameComplete\">", 52);
            sink.write(std::string(48, ' ').data(), 48);
            return true;
        });
    });
    s.Get("/oversize(/.*)?", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kOversize, 'x'), "text/plain");
    });
    s.Get("/oversize-chunked(/.*)?", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // No length is announced, so a client can only notice the size while reading: 32
            // blocks of 64 KiB make the 2 MiB.
            if (offset >= kOversize) {
                sink.done();
                return true;
            }
            const std::string block(64 * 1024, 'x');
            sink.write(block.data(), block.size());
            return true;
        });
    });
    s.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server_->onRequest = [this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        // "GET /path 200" -> "/path"
        const size_t a = line.find(' '), b = line.rfind(' ');
        requests_.push_back(line.substr(a + 1, b - a - 1));
    };
    std::string error;
    // Port 0 lets the system choose a free one, so the base address is known only after the start.
    const int port = server_->Start("127.0.0.1", 0, error);
    EXPECT_GT(port, 0) << error;
    base_ = server_->BaseURL();
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    // Must come before Stop, or a stalled handler could hold up the shutdown for its full 20
    // seconds.
    released_.notify_all();
    server_->Stop();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void LoopbackServer::Put(const std::string& path, const std::string& content) {
    const std::filesystem::path file = std::filesystem::path(root_) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// Returns a copy made under the lock, since requests may still be arriving.
std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int ClosedLoopbackPort() {
    // Bound and closed without listening: the kernel refuses connections to it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);
    // Stays -1 if binding or reading back the chosen port failed.
    return port;
}

// The limit is real time, not game time. The condition is tested before each frame and once more
// at the deadline, so a result from the last frame still counts. The measured time covers only the
// frame itself, not the condition or the sleep.
bool StepUntil(TestApp& app, const std::function<bool()>& done, double maxSeconds, FrameStats* stats) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(maxSeconds);
    while (Clock::now() < end) {
        if (done()) return true;
        const auto t0 = Clock::now();
        app.Frames(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (stats) {
            stats->longestMs = std::max(stats->longestMs, ms);
            ++stats->frames;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace railsite::test
