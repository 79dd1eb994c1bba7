#pragma once
// The publisher's settings server in miniature: serves the files of a folder (the ad settings
// documents under advertisement_settings/, the icon pictures) over plain HTTP GET, on a thread of
// its own. The tool railsite-settings-server runs one; the tests run one in-process on a free
// loopback port and add routes of their own (a stalling or a truncating answer).
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace railsite {

class SettingsServer {
public:
    /// Serves the files under `root` ("" serves no files: routes only).
    explicit SettingsServer(std::string root);
    /// Stops serving.
    ~SettingsServer();
    SettingsServer(const SettingsServer&) = delete;
    SettingsServer& operator=(const SettingsServer&) = delete;

    /// Listens on `host`:`port` (0 picks a free port) and serves on a thread. Returns the port, or
    /// -1 with `error` set (root not a folder, port taken...).
    int Start(const std::string& host, int port, std::string& error);
    /// Stops accepting and waits for the serving thread; requests in progress are cut off.
    void Stop();

    /// "http://HOST:PORT" once started.
    std::string BaseURL() const;
    /// The underlying server, to add routes before Start.
    httplib::Server& server() { return *server_; }
    /// Called for every answered request with a line such as "GET /advertisement_settings/x.xml 200".
    std::function<void(const std::string&)> onRequest;

private:
    std::string root_;
    std::string host_;
    int port_ = -1;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
};

}  // namespace railsite
