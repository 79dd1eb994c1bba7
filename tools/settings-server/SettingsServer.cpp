#include "SettingsServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>

namespace railsite {

SettingsServer::SettingsServer(std::string root)
    : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {}

SettingsServer::~SettingsServer() { Stop(); }

int SettingsServer::Start(const std::string& host, int port, std::string& error) {
    if (!root_.empty()) {
        if (!std::filesystem::is_directory(root_)) {
            error = "'" + root_ + "' is not a folder";
            return -1;
        }
        // The mount point refuses paths that climb out of the root ("..").
        server_->set_mount_point("/", root_);
        server_->set_file_extension_and_mimetype_mapping("xml", "application/xml");
    }
    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (onRequest) onRequest(req.method + " " + req.path + " " + std::to_string(res.status));
    });
    if (port == 0) {
        port = server_->bind_to_any_port(host);
        if (port < 0) {
            error = "cannot listen on " + host;
            return -1;
        }
    } else if (!server_->bind_to_port(host, port)) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + " (taken, or not an address here)";
        return -1;
    }
    host_ = host;
    port_ = port;
    // The socket already listens, so clients may connect before the thread starts accepting.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return port_;
}

void SettingsServer::Stop() {
    if (!thread_.joinable()) return;
    // stop() is a no-op until the thread has entered its accept loop; give it that moment.
    for (int i = 0; i < 200 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server_->stop();
    thread_.join();
}

std::string SettingsServer::BaseURL() const { return "http://" + host_ + ":" + std::to_string(port_); }

}  // namespace railsite
