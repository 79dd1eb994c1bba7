// railsite-settings-server --root DIR --port N [--host ADDR]
// Serves DIR over HTTP for the game's --settings-server option. Stops on Ctrl+C or SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <string>

#include "SettingsServer.h"

namespace {

// Reads the options, starts the server on its own thread and then keeps the main thread waiting
// for a stop signal. The signals have to be blocked before the server starts, because new threads
// inherit the mask. The exit code is 0 after help or a normal stop, 1 if the server cannot start
// and 2 for wrong usage.
int Usage(const std::string& why) {
    if (!why.empty()) std::cerr << "railsite-settings-server: " << why << "\n";
    std::cerr << "usage: railsite-settings-server --root DIR --port N [--host ADDR]\n"
                 "  --root DIR   folder to serve (advertisement_settings/..., icon pictures)\n"
                 "  --port N     port to listen on (0 picks a free one)\n"
                 "  --host ADDR  address to listen on (default 127.0.0.1: this machine only)\n";
    return why.empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, host = "127.0.0.1";
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage("");
        // Past the help options everything takes a value, and this is checked before the name: an
        // unknown option at the very end is told that it needs a value.
        if (i + 1 >= argc) return Usage("'" + a + "' needs a value");
        const std::string v = argv[++i];
        if (a == "--root") {
            root = v;
        } else if (a == "--host") {
            host = v;
        } else if (a == "--port") {
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // Text left after the digits, as in "80x", is refused through *end. An empty value
            // needs its own test, since strtol then stops at the terminating zero and returns 0, a
            // valid port here. A number too large for long comes back as the largest long and
            // fails the range check.
            if (v.empty() || *end || n < 0 || n > 65535) return Usage("--port wants a number from 0 to 65535, not '" + v + "'");
            port = static_cast<int>(n);
        } else {
            return Usage("unknown option '" + a + "'");
        }
    }
    // Start would accept an empty root and serve no files, so it is refused here. The port uses -1
    // for "not given" because 0 is a real choice.
    if (root.empty()) return Usage("--root is required");
    if (port < 0) return Usage("--port is required");

    // The signals are taken by sigwait below, not by whichever thread they happen to hit.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    railsite::SettingsServer server(root);
    std::mutex out;
    // Set before Start, since requests can be answered as soon as the thread runs. The lock keeps
    // lines from different threads, and the greeting below, from mixing.
    server.onRequest = [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(out);
        std::cout << line << std::endl;
    };
    std::string error;
    if (server.Start(host, port, error) < 0) {
        std::cerr << "railsite-settings-server: " << error << "\n";
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(out);
        std::cout << "serving " << root << " at " << server.BaseURL() << " (Ctrl+C stops)" << std::endl;
    }
    int sig = 0;
    sigwait(&signals, &sig);
    // Joins the serving thread while the mutex used by the callback still exists.
    server.Stop();
    return 0;
}
