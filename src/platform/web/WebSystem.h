#pragma once
// Drives every web request of the run: one libcurl multi handle, advanced once per frame without
// waiting (name lookups run on libcurl's resolver threads, sockets are only read when ready).
// Requests finished during a poll are seen by coroutines in the same frame.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class CurlLibrary;
class WebTransfer;

class WebSystem final : public EngineSystem {
public:
    WebSystem();
    /// Fails every request still running with WebError::Cancelled.
    ~WebSystem() override;
    WebSystem(const WebSystem&) = delete;
    WebSystem& operator=(const WebSystem&) = delete;

    /// The system of the running run, or null (then requests fail with WebError::NoWebSystem).
    static WebSystem* Current();

    /// Seconds to wait for a connection, usually 5.
    float connectTimeout = 5.0f;
    /// Seconds a whole transfer may take, redirects and body included, usually 15.
    float totalTimeout = 15.0f;

    /// Hands a transfer to libcurl; it starts moving at the next poll.
    void Add(const std::shared_ptr<WebTransfer>& transfer);
    /// Moves every transfer as far as it can go now, and finishes those that ended.
    void Poll();
    /// Transfers not yet finished.
    size_t Pending() const { return transfers_.size(); }

    /// Network results arrive with the frame's input, so the whole frame sees the same state.
    void AfterInput() override { Poll(); }

private:
    struct Active;
    /// Loads and sets up libcurl on the first call; false (logged once) when it cannot be.
    bool Ready();
    void Finish(Active& active, int curlCode);

    const CurlLibrary* curl_ = nullptr;
    bool setUp_ = false;     // Ready() ran
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Active>> transfers_;
};

}  // namespace platform
